// The autopilot's parts on their own, each from a screen made up for the test: the fingers'
// taps, holds, regrips and swipes as the input system reads them, the gun's pilot aiming and
// firing in bursts, and a popup's button pressed only after a child's moment of looking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autopilot_fingers.h"
#include "app/autopilot_gun.h"
#include "app/autopilot_kit.h"
#include "app/autopilot_menus.h"
#include "app/screen_view.h"
#include "engine/input/input_system.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

class AutopilotPartsTest : public RuntimeTest {
protected:
    AutopilotPartsTest() { runtime_.system<InputSystem>().scripted(); }

    // A control shown at `centre`, 100 pixels square.
    static ShownControl control(const char* name, Vec2 centre, bool pressable = true) {
        return {name, "", ui::Rect{centre.x - 50, centre.y - 50, 100, 100}, pressable};
    }
    const InputState& input() { return runtime_.system<InputSystem>().state(); }
    // The finger's touch while it is on the screen.
    const Touch* touch(int finger) {
        for (const Touch& t : input().touches()) {
            if (t.fingerId == finger && t.phase != TouchPhase::Ended &&
                t.phase != TouchPhase::Canceled)
                return &t;
        }
        return nullptr;
    }
    Glance glance(const ScreenView& view) {
        return Glance{runtime_, view, runtime_.time().realtimeExact(), ++looks_};
    }
    long looks_ = 0;
};

TEST_F(AutopilotPartsTest, FingersTapHoldMoveRegripAndSwipeThroughTheInputSystem) {
    ScreenView view;
    view.size = {1280, 720};
    view.controls = {control("PlayBtn", {640, 360}), control("joystick", {150, 150}),
                     control("fireBtn", {1130, 150}), control("greyBtn", {640, 600}, false)};
    Fingers fingers;
    fingers.look(0.0);

    // A tap: pressed in the next frame at the control's centre, let go in the one after.
    EXPECT_FALSE(fingers.tap(runtime_, view, "greyBtn")) << "nothing to press on a grey button";
    EXPECT_FALSE(fingers.tap(runtime_, view, "missingBtn"));
    ASSERT_TRUE(fingers.tap(runtime_, view, "PlayBtn"));
    EXPECT_GT(fingers.busyUntil(), 0.0) << "the hand waits for the tap's answer";
    frames(1);
    EXPECT_TRUE(input().mouseHeld(0));
    EXPECT_EQ(input().mousePosition(), (Vec2{640, 360}));
    frames(1);
    EXPECT_FALSE(input().mouseHeld(0));

    // A hold on the stick, then pushed up at a later look.
    fingers.hold(runtime_, view, 1, "joystick");
    frames(1);
    ASSERT_TRUE(touch(1));
    EXPECT_EQ(touch(1)->position, (Vec2{150, 150}));
    EXPECT_EQ(fingers.on(1), "joystick");
    fingers.look(0.5);
    fingers.hold(runtime_, view, 1, "joystick", {0, kStick});
    frames(1);
    EXPECT_EQ(touch(1)->position, (Vec2{150, 150 + kStick}));
    EXPECT_DOUBLE_EQ(fingers.heldFor(1), 0.5);

    // Onto another control: off the old one first, onto the new one at the next look.
    fingers.hold(runtime_, view, 1, "fireBtn");
    frames(2);
    EXPECT_FALSE(touch(1));
    EXPECT_FALSE(fingers.down(1));
    fingers.look(0.6);
    fingers.hold(runtime_, view, 1, "fireBtn");
    frames(1);
    ASSERT_TRUE(touch(1));
    EXPECT_EQ(touch(1)->position, (Vec2{1130, 150}));

    // A regrip: let go at this look, pressed again only from the next.
    fingers.regrip(runtime_, 1);
    fingers.hold(runtime_, view, 1, "fireBtn");
    frames(2);
    EXPECT_FALSE(touch(1));
    fingers.look(0.7);
    fingers.hold(runtime_, view, 1, "fireBtn");
    frames(1);
    EXPECT_TRUE(touch(1));

    // A swipe up: finger 0 down and moved up over four frames, then lifted. (Every finger
    // lifts first; they are lifted a frame before here, as a finger that lifts gives up the
    // pointer a frame before another can take it.)
    fingers.liftAll(runtime_);
    frames(2);
    fingers.swipe(runtime_, {640, 240}, {0, 120});
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        if (const Touch* t = touch(0)) heights.push_back(t->position.y);
    }
    EXPECT_EQ(heights, (std::vector<float>{240, 270, 300, 330, 360}));
    EXPECT_FALSE(touch(0)) << "and lifted";
}

TEST_F(AutopilotPartsTest, TheGunnerBringsTheEnemyUnderTheCrosshairAndFiresInBursts) {
    ScreenView view;
    view.size = {1280, 720};
    view.world = true;
    view.controls = {control("aimStick", {150, 150}), control("gunFireBtn", {1130, 150})};
    ShownThing enemy;
    enemy.look = Look::Enemy;
    enemy.name = "raider";
    enemy.distance = 60.0f;
    enemy.view = {20.0f, -0.6f, 60.0f};  // well to the right
    enemy.screen = {1000, 360};
    view.things = {enemy};
    view.bars = {{"heatFill", 0.0f}};
    Fingers fingers;
    const Mistakes none(0.0, 1);
    Lookout lookout;
    GunPilot gun;
    auto look = [&](double at) {
        fingers.look(at);
        gun.aim(glance(view), fingers, none, lookout);
        frames(1);
        frames(1);  // a finger that changes control is pressed at the look after
    };

    look(0.0);
    look(0.1);
    ASSERT_TRUE(touch(1));
    EXPECT_GT(touch(1)->position.x, 150.0f + 0.9f * kStick) << "the stick pushed hard right";
    EXPECT_FALSE(touch(0)) << "no shot while off target";

    // On target: fire held while the barrel is cool.
    view.things[0].view = {0.0f, -0.6f, 60.0f};
    look(0.2);
    look(0.3);
    EXPECT_TRUE(touch(0));
    EXPECT_EQ(fingers.on(0), "gunFireBtn");

    // The heat bar fills: the trigger is let go until the gun has cooled to the lower mark.
    for (float heat : {0.9f, 0.6f, 0.31f}) {
        view.bars[0].fill = heat;
        look(0.4);
        EXPECT_FALSE(touch(0)) << "heat " << heat;
    }
    view.bars[0].fill = 0.2f;
    look(0.5);
    look(0.6);
    EXPECT_TRUE(touch(0)) << "cooled: firing again";
}

TEST_F(AutopilotPartsTest, APopupsButtonIsPressedAfterAMomentOfLookingAtIt) {
    ScreenView view;
    view.size = {1280, 720};
    view.controls = {control("NextLevelBtn", {640, 200})};
    Fingers fingers;
    MenuPilot menus(7);
    // Looks every 0.08 s, as the autopilot takes them: the button is read a while first.
    double pressedAt = -1.0;
    for (int i = 0; i < 20 && pressedAt < 0.0; ++i) {
        fingers.look(runtime_.time().realtimeExact());
        EXPECT_TRUE(menus.popups(glance(view), fingers));
        for (int f = 0; f < 4; ++f)
            frames(1);
        if (input().mouseHeld(0) || fingers.busyUntil() > 0.0)
            pressedAt = runtime_.time().realtimeExact();
    }
    ASSERT_GT(pressedAt, 0.0) << "never pressed";
    EXPECT_GE(pressedAt, 0.6);
    EXPECT_LE(pressedAt, 1.2);

    // Nothing to press: no popup.
    view.controls.clear();
    EXPECT_FALSE(menus.popups(glance(view), fingers));
}

}  // namespace
}  // namespace tw::test
