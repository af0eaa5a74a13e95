// The controls of each mode as a child meets them: every on-screen control has a key, and the
// key works it as a finger does, only while it shows (Space fires at the machine gun and the
// arrows aim it; the arrows drive the boat, whose bow lifts under the throttle); a push on the
// board's stick is no swipe; only the controls that act show; a rifle fired into a raider who
// touches the gunner hits; the weapon selection's drag stops at its ends and a gun display
// hidden under a finger turns by itself again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "game/control/gun_aim.h"
#include "game/control/swipe.h"
#include "game/control/tank_mover.h"
#include "game/menus/gun_selection.h"
#include "kits/joystick/joystick.h"
#include "kits/joystick/joystick_button.h"
#include "kits/joystick/key_shortcut.h"
#include "kits/motion/move_and_rotate.h"
#include "kits/shooter/camera_controller.h"
#include "kits/shooter/health.h"
#include "kits/shooter/shooter_controller.h"
#include "kits/vehicle/boat_controller.h"
#include "kits/vehicle/drive_button.h"
#include "kits/weapons/weapon_controller.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class ControlsTest : public ScenesTest {
protected:
    void keyDown(Key k) { runtime_.system<InputSystem>().scripted().at(nextFrame()).keyDown(k); }
    void keyUp(Key k) { runtime_.system<InputSystem>().scripted().at(nextFrame()).keyUp(k); }
    // Holds `k` for `seconds`, then lets go of it.
    void holdKey(Key k, float secondsHeld) {
        keyDown(k);
        seconds(secondsHeld);
        keyUp(k);
        frames(1);
    }
    // The names of the controls drawn now (on an enabled canvas, active).
    std::vector<std::string> onScreen() {
        std::vector<std::string> names;
        for (const ui::UiNode& n : ui::layoutUi(runtime_))
            names.push_back(n.object->name());
        return names;
    }
    bool drawn(const char* name) {
        const std::vector<std::string> names = onScreen();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    template <class T>
    T& the(const char* objectName) {
        GameObject* g = runtime_.find(objectName);
        EXPECT_TRUE(g) << objectName;
        T* c = g ? g->getComponent<T>() : nullptr;
        EXPECT_TRUE(c) << objectName;
        return *c;
    }
};

// Levels 3 and 6: the Fire button is bound straight to the gun's fire control; Space presses
// that button, so it heats the gun as a finger does, and the arrows push the aiming stick.
TEST_F(ControlsTest, AtTheMachineGunSpaceFiresAsTheFireButtonDoesAndTheArrowsAim) {
    startMission(3);
    frames(2);
    TankMover& gun = *runtime_.findObjectOfType<TankMover>();
    auto& weapon = the<WeaponController>("machineGunWeapon");
    holdKey(Key::Space, 1.0f);
    EXPECT_EQ(weapon.shotsFired(), 0) << "under the story the key fires nothing";

    beginPlay();
    keyDown(Key::Space);
    seconds(2.0f);
    EXPECT_TRUE(gun.firing());
    EXPECT_NEAR(gun.heat(), 2.0f, 0.1f);
    EXPECT_GE(weapon.shotsFired(), 15);
    seconds(3.5f);
    EXPECT_GE(gun.heat(), TankMover::kHeatLimit) << "held on: the gun overheats";
    const int fired = weapon.shotsFired();
    seconds(1.0f);
    EXPECT_EQ(weapon.shotsFired(), fired) << "overheated, it stops";
    keyUp(Key::Space);
    seconds(2.0f);
    EXPECT_FALSE(gun.firing());
    EXPECT_LT(gun.heat(), 0.5f) << "let go, it cools";

    auto& aim = the<GunAim>("machineGun");
    const float yaw = aim.yaw();
    holdKey(Key::RightArrow, 0.5f);
    EXPECT_GT(aim.yaw(), yaw + 30.0f);
    holdKey(Key::W, 0.3f);
    EXPECT_GT(aim.pitch(), 15.0f);
    EXPECT_EQ(the<Joystick>("aimStick").value(), Vec2(0.0f)) << "let go: centred";
}

// Levels 2, 5 and 8: the arrows hold the drive buttons; the throttle lifts the bow (the hull
// tips its front up on the float that rides the waves) and the brake levels it; R and F are
// the bow buttons. Nothing answers while the story shows.
TEST_F(ControlsTest, AtTheWheelTheArrowsDriveAndTheThrottleLiftsTheBow) {
    startMission(2);
    frames(2);
    auto& boat = the<BoatController>("playerBoat");
    GameObject& hull = *runtime_.find("armyBoatHull");
    GameObject& riding = *runtime_.find("armyBoatFloat");
    const auto bowRise = [&] {
        return riding.transform().inverseTransformDirection(hull.transform().forward()).y;
    };
    keyDown(Key::UpArrow);
    seconds(0.5f);
    EXPECT_EQ(boat.gasInput, 0.0f) << "under the story";
    keyUp(Key::UpArrow);
    beginPlay();

    keyDown(Key::UpArrow);
    seconds(1.5f);
    EXPECT_TRUE(the<DriveButton>("gasBtn").held());
    EXPECT_FLOAT_EQ(boat.gasInput, 1.0f);
    EXPECT_NEAR(bowRise(), std::sin(glm::radians(8.0f)), 0.01f) << "the bow up 8 degrees";
    EXPECT_GT(boat.forwardSpeed(), 3.0f);
    keyUp(Key::UpArrow);
    keyDown(Key::S);
    seconds(1.5f);
    EXPECT_FLOAT_EQ(boat.brakeInput, 1.0f);
    EXPECT_NEAR(bowRise(), 0.0f, 0.01f) << "level again";
    keyUp(Key::S);
    keyDown(Key::LeftArrow);
    frames(2);
    EXPECT_FLOAT_EQ(boat.steerInput, -1.0f);
    keyUp(Key::LeftArrow);
    frames(2);
    EXPECT_EQ(boat.steerInput, 0.0f);

    holdKey(Key::R, 0.1f);  // "Bow up"
    seconds(1.2f);
    EXPECT_NEAR(bowRise(), std::sin(glm::radians(8.0f)), 0.01f);
    holdKey(Key::F, 0.1f);  // "Bow down"
    seconds(1.2f);
    EXPECT_NEAR(bowRise(), 0.0f, 0.01f);
}

// Levels 1, 4 and 7: the arrows and WASD push the move stick, Q and E the look pad, Space
// holds Fire; on the board J holds Jump.
TEST_F(ControlsTest, OnFootTheKeysMoveLookAndFireAsTheControlsDo) {
    startMission(7);
    frames(2);
    GameObject& gunner = *runtime_.find("myPlayer");
    auto& rifle = the<WeaponController>("rifle");
    auto& walk = the<ShooterController>("myPlayer");
    keyDown(Key::W);
    frames(3);
    EXPECT_EQ(walk.moveDirection(), Vec3(0.0f)) << "under the story";
    keyUp(Key::W);

    beginPlay();
    const Vec3 from = gunner.transform().position();
    holdKey(Key::W, 1.0f);
    EXPECT_GT(glm::distance(gunner.transform().position(), from), 2.0f);
    auto& view = the<CameraController>("shooterCameraRig");
    const float yaw = view.yaw;
    holdKey(Key::E, 0.5f);
    EXPECT_GT(wrapDegrees(view.yaw - yaw), 20.0f);
    EXPECT_LT(wrapDegrees(view.yaw - yaw), 180.0f);
    const int shots = rifle.shotsFired();
    holdKey(Key::Space, 1.0f);
    EXPECT_GE(rifle.shotsFired(), shots + 3);
}

// The keys go with the controls: every stick, held button and button of each mode's controls
// (the pause button's P excepted, which the window takes) carries at least one key.
TEST_F(ControlsTest, EveryOnScreenControlOfEveryModeHasAKey) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        startMission(level);
        beginPlay();
        frames(2);
        int controls = 0;
        for (const ui::UiNode& n : ui::layoutUi(runtime_)) {
            GameObject& g = *n.object;
            if (g.name().find("ause") != std::string::npos) continue;  // P
            if (auto* stick = g.getComponent<Joystick>()) {
                ++controls;
                const StickKeys& k = stick->keys;
                EXPECT_FALSE(k.left.empty() && k.right.empty() && k.up.empty() && k.down.empty())
                    << g.name();
            } else if (auto* held = g.getComponent<JoystickButton>()) {
                ++controls;
                EXPECT_FALSE(held->keys.empty()) << g.name();
            } else if (g.getComponent<ui::Button>()) {
                ++controls;
                auto* shortcut = g.getComponent<KeyShortcut>();
                EXPECT_TRUE(shortcut && !shortcut->keys.empty()) << g.name();
            }
        }
        EXPECT_GE(controls, 2);
    }
}

// The board course rides the ball: the gunner's look pad and fire button would do nothing
// there and do not show, while its jump does; on foot with the gunner the look pad and fire
// show and the jump (the gunner does not jump) does not.
TEST_F(ControlsTest, OnlyTheControlsThatActShow) {
    struct Case {
        int level;
        std::vector<const char*> shown, hidden;
    };
    const Case cases[] = {
        {4, {"joystick", "jumpBtn", "pauseBtn"}, {"lookStick", "fireBtn"}},
        {1, {"joystick", "lookStick", "fireBtn", "pauseBtn"}, {"jumpBtn"}},
        {7, {"joystick", "lookStick", "fireBtn", "pauseBtn"}, {"jumpBtn"}},
        {3, {"aimStick", "gunFireBtn", "gunPauseBtn"}, {"lookStick", "switchGunBtn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        startMission(c.level);
        beginPlay();
        frames(2);
        for (const char* name : c.shown)
            EXPECT_TRUE(drawn(name)) << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(drawn(name)) << name;
    }
}

// Level 4: the rider stops at the swipe-up spot until it swipes up. A new press on the stick
// pushed far up steers and is no swipe: the rider stays stopped; a swipe on open screen (or
// the jump button) lets it go.
TEST_F(ControlsTest, OnTheBoardAStickPushIsNoSwipe) {
    startMission(4);
    beginPlay();
    auto* body = runtime_.find("rollingBall")->getComponent<Rigidbody>();
    auto& swipe = the<Swipe>("swipeInput");
    holdOn(1, "joystick", {0, 90});
    ASSERT_TRUE(runUntil([&] { return body->isKinematic(); }, 20.0f)) << "at the spot";
    lift(1);
    bool swiped = false;
    for (int i = 0; i < 3; ++i) {  // new presses on the stick, each pushed hard up
        holdOn(1, "joystick");
        auto& script = runtime_.system<InputSystem>().scripted();
        const ui::Rect r = *ui::screenRect(*runtime_.find("joystick"));
        for (int step = 1; step <= 6; ++step)
            script.at(nextFrame() + step - 1).touchMove(1, r.center() + Vec2{0, 20.0f * step});
        for (int f = 0; f < 8; ++f) {
            frames(1);
            swiped = swiped || swipe.SwipeUp();
        }
        lift(1);
    }
    EXPECT_FALSE(swiped);
    EXPECT_TRUE(body->isKinematic()) << "steering does not release the tutorial's stop";
    EXPECT_TRUE(shown("swipeUpHint"));

    auto& script = runtime_.system<InputSystem>().scripted();
    const int f = nextFrame();
    script.at(f).touchBegin(0, {640, 250});
    script.at(f + 1).touchMove(0, {640, 330});
    script.at(f + 2).touchEnd(0);
    frames(3);
    EXPECT_FALSE(body->isKinematic()) << "a swipe on the world lets the rider go";
}

// The rifle's muzzle reaches 0.9 m ahead of the gunner, inside a raider who touches it: the
// shot is traced from the gunner's middle, so the raider is hit.
TEST_F(ControlsTest, OnFootAShotAtARaiderTouchingTheGunnerHits) {
    startMission(1);
    beginPlay();
    GameObject& gunner = *runtime_.find("myPlayer");
    GameObject* raider = nullptr;
    for (Health* h : runtime_.findObjectsOfType<Health>()) {
        if (h->gameObject().tag() == "Enemy" && h->alive() && h->gameObject().activeInHierarchy())
            raider = &h->gameObject();
    }
    ASSERT_TRUE(raider);
    // The raider stands still (its brains and legs off, its body and health on), touching
    // the gunner, in front of it and of the view.
    for (const auto& c : raider->components()) {
        if (!dynamic_cast<Collider*>(c.get()) && !dynamic_cast<Health*>(c.get()))
            c->setEnabled(false);
    }
    Health& health = *raider->getComponent<Health>();
    const float before = health.current();
    const Vec3 ahead =
        glm::normalize(Vec3{gunner.transform().forward().x, 0.0f, gunner.transform().forward().z});
    auto& view = the<CameraController>("shooterCameraRig");
    view.yaw = gunner.transform().eulerAngles().y;
    bool hit = false;
    keyDown(Key::Space);
    for (int i = 0; i < 60 && !hit; ++i) {
        raider->transform().setPosition(gunner.transform().position() + ahead * 0.8f);
        frames(1);
        hit = health.current() < before;
    }
    keyUp(Key::Space);
    frames(1);
    EXPECT_TRUE(hit) << "point blank, the raider is hit";
}

// The weapon selection: a drag towards no gun at either end leaves the gun on its stand, as
// the arrows do, and Select stores that gun.
TEST_F(ControlsTest, AWeaponSelectionDragStopsAtTheEnds) {
    load(scenes::kWeaponSelectScene);
    frames(2);
    auto& guns = *runtime_.findObjectOfType<gunSelection>();
    const ui::Rect area = *ui::screenRect(*runtime_.find("gunDragArea"));
    const auto drag = [&](float dx) {
        auto& script = runtime_.system<InputSystem>().scripted();
        const Vec2 from = area.center() + Vec2{-dx / 2, 140};  // over the area, off the gun
        const int f = nextFrame();
        script.at(f).touchBegin(0, from);
        for (int step = 1; step <= 4; ++step)
            script.at(f + step).touchMove(0, from + Vec2{dx * step / 4.0f, 0});
        script.at(f + 5).touchEnd(0);
        frames(6);
        seconds(0.6f);
    };
    drag(300.0f);  // to the right: the gun before the first
    EXPECT_EQ(guns.rightCounter, 0);
    EXPECT_TRUE(runtime_.find("gun1"));
    drag(-300.0f);  // to the left: the next gun
    EXPECT_EQ(guns.rightCounter, 1);
    drag(300.0f);
    EXPECT_EQ(guns.rightCounter, 0);
    press("SelectBtn");
    EXPECT_EQ(gm().gunNum, 1);
}

// A gun held under one finger while another pages on is hidden before its press ends; shown
// again, it turns by itself.
TEST_F(ControlsTest, AGunDisplayHiddenWhileHeldTurnsByItselfWhenShownAgain) {
    store().setInt(keys::kGunNumber, 3);
    load(scenes::kWeaponSelectScene);
    frames(2);
    GameObject& gun = *runtime_.find("gun1");
    auto& spin = *gun.getComponent<MoveAndRotate>();
    const Vec3 onScreen = Camera::main()->worldToScreenPoint(gun.transform().position());
    auto& script = runtime_.system<InputSystem>().scripted();
    script.at(nextFrame()).touchBegin(0, {onScreen.x, onScreen.y});
    frames(3);
    ASSERT_FALSE(spin.enabled()) << "held: its own turn stops";
    const ui::Rect next = *ui::screenRect(*runtime_.find("leftBtn"));
    script.at(nextFrame()).touchBegin(1, next.center());
    script.at(nextFrame() + 1).touchEnd(1);
    frames(2);
    ASSERT_FALSE(gun.activeSelf()) << "paged on under the finger";
    lift(0);
    seconds(0.6f);
    press("rightBtn");
    seconds(0.6f);
    ASSERT_TRUE(gun.activeSelf());
    EXPECT_TRUE(spin.enabled());
    const float yaw = gun.transform().eulerAngles().y;
    seconds(1.0f);
    EXPECT_GT(std::abs(gun.transform().eulerAngles().y - yaw), 10.0f) << "and turns";
}

}  // namespace
}  // namespace tw::test
