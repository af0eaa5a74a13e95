// Swipe detection, drag-to-spin, the swipe-up tutorial trigger and the tilt steering, driven
// through scripted touches, the mouse, tilt readings and the physics step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/virtual_input.h"
#include "engine/platform/settings_store.h"
#include "engine/pointer/pointer_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/control/calibration_input.h"
#include "game/control/swipe.h"
#include "game/control/swipe_up_tutorial.h"
#include "game/control/touch_control.h"
#include "game/core/stored_keys.h"
#include "kits/motion/move_and_rotate.h"
#include "tests/game/control/control_fixture.h"

namespace tw::test {
namespace {

// Drives the input components through a script of touches, mouse events and tilt readings, each
// booked for an absolute frame number. Tests take nextFrame as the base, book events from there
// and then run frames, so an event at f is seen by the first frame run and one at f + 1 by the
// second. Results are read between those runs, since some, such as a swipe, last a single frame.
// Events must be booked before their frame is played. The later fixtures add what a press or
// contact needs to reach the component, such as a camera, a collider or a trigger volume.
class SwipeTest : public ControlTest {
protected:
    SwipeTest() : swipe(make("swipe").addComponent<Swipe>()) { frames(1); }
    Swipe& swipe;
};

// A swipe needs a travel longer than 50 pixels and counts as up when the upward part is at least
// as large as the sideways part. So {0, 50} is too short, {30, 45} at about 54 pixels is up, {45,
// 30} of the same length is sideways, and the tie {-40, 40} is up.
TEST_F(SwipeTest, TakesATouchOnceItsTravelPassesFiftyPixels) {
    struct Case {
        Vec2 travel;
        bool up;
    } cases[] = {
        {{0, 50}, false},  {{0, 51}, true},   {{30, 45}, true},  {{45, 30}, false},
        {{0, -60}, false}, {{-40, 40}, true}, {{-60, 0}, false}, {{20, 20}, false},
    };
    const Vec2 start{300, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "travel " << c.travel.x << ", " << c.travel.y);
        const int f = nextFrame();
        script().at(f).touchBegin(0, start);
        script().at(f + 1).touchMove(0, start + c.travel);
        // Plays the press and then the move, so the checks below look at the frame of the move.
        frames(2);
        EXPECT_EQ(swipe.SwipeUp(), c.up);
        const bool taken = glm::length(c.travel) > 50.0f;
        // A taken press is forgotten at once: its travel reads zero in that very frame.
        expectNear({swipe.SwipeDelta(), 0}, taken ? Vec3(0.0f) : Vec3(c.travel, 0));
        frames(1);
        EXPECT_FALSE(swipe.SwipeUp()) << "a swipe lasts one frame";
        script().at(nextFrame()).touchEnd(0);
        // Plays the release and one idle frame, so the next case begins with no finger down.
        frames(2);
    }
}

// Travel from the press is 40 at f + 1, 60 at f + 2 and 200 at f + 3. Only the 60 is taken: the
// move to 200 belongs to a press already used up. The second press at f + 7 starts its own count
// and passes the limit at f + 8.
TEST_F(SwipeTest, IsTakenBeforeTheFingerLiftsAndOnlyOncePerPress) {
    const int f = nextFrame();
    script().at(f).touchBegin(0, {100, 100});
    script().at(f + 1).touchMove(0, {100, 140});
    script().at(f + 2).touchMove(0, {100, 160});
    script().at(f + 3).touchMove(0, {100, 300});
    script().at(f + 5).touchEnd(0);
    script().at(f + 7).touchBegin(0, {100, 100});
    script().at(f + 8).touchMove(0, {100, 200});
    frames(2);
    EXPECT_FALSE(swipe.SwipeUp());
    expectNear({swipe.SwipeDelta(), 0}, {0, 40, 0});
    frames(1);
    EXPECT_TRUE(swipe.SwipeUp()) << "taken while the finger is still down";
    frames(1);
    EXPECT_FALSE(swipe.SwipeUp()) << "the same press moving on raises nothing";
    expectNear({swipe.SwipeDelta(), 0}, Vec3(0.0f));
    frames(4);  // lifted at f + 5, pressed again at f + 7
    EXPECT_FALSE(swipe.SwipeUp());
    frames(1);
    EXPECT_TRUE(swipe.SwipeUp()) << "a new press can swipe again";
}

TEST_F(SwipeTest, FollowsThePrimaryMouseButton) {
    const int f = nextFrame();
    script().at(f).mouseDown(0, {500, 300});
    script().at(f + 1).mouseMove({500, 330});
    // Travel is now {10, 70}, about 71 pixels and mostly upward.
    script().at(f + 2).mouseMove({510, 370});
    script().at(f + 3).mouseUp(0);
    frames(2);
    expectNear({swipe.SwipeDelta(), 0}, {0, 30, 0});
    frames(1);
    EXPECT_TRUE(swipe.SwipeUp());
    frames(1);
    expectNear({swipe.SwipeDelta(), 0}, Vec3(0.0f));
}

// A press that begins on the interface (here a stick's square, bottom left) belongs to it:
// pushed far up it is no swipe, and while it holds, another finger on open screen swipes.
TEST_F(SwipeTest, PressesThatBeginOnTheInterfaceAreNoSwipes) {
    GameObject& canvasRoot = make("canvas");
    canvasRoot.addComponent<ui::Canvas>();
    // The offset is from the middle of the screen, so the centre lands at 640 - 480 = 160 and 360
    // - 220 = 140. The square reaches 110 pixels each way, so the pushes of 80 and 90 pixels below
    // end inside it.
    uiElement(canvasRoot, "stick", {-480, -220}, {220, 220}).addComponent<ui::Image>();
    const Vec2 stick{160, 140};  // its centre on screen
    const int f = nextFrame();
    script().at(f).touchBegin(0, stick);
    script().at(f + 1).touchMove(0, stick + Vec2{0, 80});
    frames(2);
    EXPECT_FALSE(swipe.SwipeUp()) << "a push on the stick";
    expectNear({swipe.SwipeDelta(), 0}, Vec3(0.0f));

    // Finger 0 is still down on the stick here, which is the point: a held stick must not block a
    // swipe by finger 1.
    script().at(f + 2).touchBegin(1, {700, 300});
    script().at(f + 3).touchMove(1, {700, 380});
    frames(2);
    EXPECT_TRUE(swipe.SwipeUp()) << "the other thumb, on the world";

    // The mouse likewise: a drag that begins on the stick is the stick's.
    script().at(f + 4).touchEnd(0).touchEnd(1);
    script().at(f + 5).mouseDown(0, stick);
    script().at(f + 6).mouseMove(stick + Vec2{0, 90});
    // Plays the lift of both fingers, the mouse press and the drag. The 90 pixels upward would be
    // a swipe had they begun on open screen.
    frames(3);
    EXPECT_FALSE(swipe.SwipeUp());
}

class TouchControlTest : public ControlTest {
protected:
    // A press at the screen centre has to land on the display, so the camera looks along +z at a
    // box 4 units wide at the origin, with a collider to be hit. The own spin is a separate
    // component, whose enabled flag tells the tests who is turning the object.
    TouchControlTest() {
        runtime_.system<PointerSystem>();
        mainCamera();
        GameObject& g = make("display");
        g.addComponent<BoxCollider>(BoxColliderDef{.size = {4, 4, 4}});
        spin = g.addComponent<MoveAndRotate>();
        spin->rotateDegreesPerSecond = {0, 30, 0};
        control = g.addComponent<TouchControl>();
        display = g;
        frames(1);
    }
    void press(int frame) { script().at(frame).mouseDown(0, centre); }
    Vec2 centre{640, 360};
    Ref<GameObject> display;
    Ref<MoveAndRotate> spin;
    Ref<TouchControl> control;
};

TEST_F(TouchControlTest, OwnSpinStopsOnPressAndReturnsFourSecondsAfterRelease) {
    const int f = nextFrame();
    press(f);
    script().at(f + 5).mouseUp(0);
    frames(1);
    EXPECT_FALSE(spin->enabled());
    // Plays f + 1 to f + 5, so the four seconds count from the end of this line. The checks at 3.9
    // s and 4.1 s sit on either side of them.
    frames(5);  // released in the last of these
    seconds(3.9f);
    EXPECT_FALSE(spin->enabled());
    seconds(0.2f);
    EXPECT_TRUE(spin->enabled());
}

// Hidden while it is held, the object never hears the release: it lets go there and then,
// and turns by itself again once it shows, whatever the mouse does meanwhile.
TEST_F(TouchControlTest, HiddenWhileHeldItTurnsByItselfAgainWhenShown) {
    const int f = nextFrame();
    press(f);
    frames(3);
    ASSERT_FALSE(spin->enabled());
    display->setActive(false);
    // Booked while the object is hidden, so the release passes without it. The own spin must then
    // return on showing, with no four-second wait.
    script().at(nextFrame()).mouseUp(0);
    frames(2);
    display->setActive(true);
    frames(1);
    EXPECT_TRUE(spin->enabled());
    EXPECT_FALSE(control->dragging());
    // A later drag elsewhere on the screen does not spin it.
    const float yaw = display->transform().eulerAngles().y;
    // With the own spin off, only a drag could change the yaw, so an unchanged yaw proves that the
    // drag was ignored.
    spin->setEnabled(false);
    const int g = nextFrame();
    script().at(g).mouseDown(0, {100, 100});
    script().at(g + 1).mouseMove({200, 100});
    frames(3);
    EXPECT_NEAR(display->transform().eulerAngles().y, yaw, 1e-3f);
}

// The second press comes about 2 s after the first release and is held for 3 s, which takes the
// clock past the first return at 4 s. The spin stays off until the second release has had its own
// four seconds.
TEST_F(TouchControlTest, APressWithinFourSecondsDropsThePendingReturn) {
    int f = nextFrame();
    press(f);
    script().at(f + 2).mouseUp(0);
    frames(3);
    seconds(2.0f);
    f = nextFrame();
    press(f);
    frames(1);
    seconds(3.0f);  // the first release's return would have come by now
    EXPECT_FALSE(spin->enabled());
    script().at(nextFrame()).mouseUp(0);
    frames(1);
    seconds(4.1f);
    EXPECT_TRUE(spin->enabled());
}

TEST_F(TouchControlTest, ADragSpinsTheObjectAndTheFlingDiesAwayPerFrame) {
    // No own rotation, so every change of yaw measured below comes from the drag or its fling.
    spin->rotateDegreesPerSecond = Vec3(0.0f);
    control->rotationSpeed = 2.0f;
    const float dt = 1.0f / 60.0f;
    const int f = nextFrame();
    press(f);
    for (int i = 1; i <= 30; ++i)
        script().at(f + i).mouseMove(centre - Vec2(10.0f * static_cast<float>(i), 0.0f));
    script().at(f + 31).mouseUp(0);
    // Plays the press at f and all thirty moves, stopping just before the release at f + 31.
    runtime_.run(31, dt);
    // Dragging left by 10 pixels a frame reads "Camera X" -1, a spin input of +1.
    EXPECT_NEAR(control->spinInput().x, 1.0f, 1e-4f);
    EXPECT_TRUE(control->dragging());
    // The smoothed value is read before the release because it is what the fling starts from. The
    // frame of the release already applies the first decay, so the input there is fling × (1 -
    // 1/60), about 0.983 of it.
    const float fling = control->smoothedSpin().x;
    EXPECT_GT(fling, 0.5f);

    runtime_.run(1, dt);  // released: the fling takes over and starts to die away
    EXPECT_FALSE(control->dragging());
    EXPECT_NEAR(control->spinInput().x, fling * (1.0f - dt), 1e-5f);
    for (int i = 0; i < 5; ++i) {
        const float before = control->spinInput().x;
        const float yaw = display->transform().eulerAngles().y;
        runtime_.run(1, dt);
        const float after = control->spinInput().x;
        EXPECT_NEAR(after / before, 1.0f - dt, 1e-5f) << "about 1.7 % a frame";
        // The turn in a frame is the decayed input times the rotation speed of 2, in degrees. The
        // difference goes through deltaAngle so that a yaw passing 360 does not spoil it.
        EXPECT_NEAR(deltaAngle(yaw, display->transform().eulerAngles().y), after * 2.0f, 1e-3f);
    }
}

class SwipeTutorialTest : public ControlTest {
protected:
    // A player body resting inside a trigger volume at the origin, under a mission controller.
    void build(const std::string& enteringTag) {
        // Placed 10 units up, well outside the zone, so the mission's player never touches the
        // trigger itself. The visitor sets it off, and the test watches whether this other body
        // gets frozen.
        GameObject& player = make("player", {0, 10, 0}, nullptr, "Player");
        player.addComponent<SphereCollider>();
        playerBody = player.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
        controller(&player);
        GameObject& visitor = make("visitor", {0, 0.5f, 0}, nullptr, enteringTag);
        visitor.addComponent<SphereCollider>();
        visitor.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
        GameObject& zone = make("tutorial");
        // Reaches 2 units from the origin each way, so the visitor at y = 0.5 is inside from the
        // start. Neither body uses gravity, so both stay where they are put.
        zone.addComponent<BoxCollider>(BoxColliderDef{.size = {4, 4, 4}}).setIsTrigger(true);
        zone.addComponent<swipeUpTutorial>();
    }
    SettingsStore& store() { return runtime_.settings(); }
    Ref<Rigidbody> playerBody;
};

// The stored number is the tutorial's state: 0 becomes 1 at scene start, 1 is armed and 2 is over.
// Freezing needs both the armed state and a visitor tagged Player, so an Enemy still moves 0 to 1
// but freezes nothing.
TEST_F(SwipeTutorialTest, FreezesTheMissionPlayerWhileArmed) {
    struct Case {
        int stored;
        const char* enteringTag;
        int storedAfter;
        bool frozen;
    } cases[] = {
        {0, "Player", 1, true},  // first run: armed at scene start
        {1, "Player", 1, true},
        {2, "Player", 2, false},  // tutorial over
        {0, "Enemy", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", " << c.enteringTag);
        runtime_.sceneList().add("tutorial", [](Scene&) {});
        // A fresh scene for each case removes the bodies and the zone of the case before.
        runtime_.loadScene(runtime_.sceneList().count() - 1);
        frames(1);
        // Stored before the scene is built, because the tutorial looks at the value when it
        // starts.
        store().setInt(keys::kSwipeUp, c.stored);
        build(c.enteringTag);
        frames(3);
        EXPECT_EQ(store().getInt(keys::kSwipeUp), c.storedAfter);
        EXPECT_EQ(playerBody->isKinematic(), c.frozen);
    }
}

class CalibrationTest : public ControlTest {
protected:
    // Holds the phone at `neutral` and starts a tilt steering on it.
    calibrationInput& calibrate(
        Vec3 neutral,
        calibrationInput::AxisOptions option = calibrationInput::AxisOptions::ForwardAxis,
        calibrationInput::MappingType type = calibrationInput::MappingType::NamedAxis) {
        // The reading has to be current before the component starts, since the first reading it
        // sees becomes its neutral pose.
        script().at(nextFrame()).tilt(neutral);
        frames(1);
        // Made inactive and filled in first, as a scene builder does.
        GameObject& g = scene().create({.name = "tilt", .active = false});
        auto& c = g.addComponent<calibrationInput>();
        c.tiltAroundAxis = option;
        c.mapping = {type, "Steer"};
        g.setActive(true);
        frames(1);
        return c;
    }
    // A reading of the neutral frame's `local` direction, as the device reports it.
    Vec3 deviceReading(Vec3 neutral, Vec3 local) {
        // Turns the neutral frame's -z onto the neutral reading and restores its length, so a
        // local {0, 0, -1} gives back neutral itself. The neutral reading must not be zero, as it
        // would have no direction.
        return rotationBetween({0, 0, -1}, neutral) * local * glm::length(neutral);
    }
    void tilt(Vec3 reading) {
        script().at(nextFrame()).tilt(reading);
        frames(1);
    }
    float steer() { return VirtualInput::getAxis("Steer"); }
};

TEST_F(CalibrationTest, NeutralPoseReadsGravityAlongMinusZAndSteersNothing) {
    const Vec3 neutral{0.0f, -0.6f, -0.8f};
    for (auto option : {calibrationInput::AxisOptions::ForwardAxis,
                        calibrationInput::AxisOptions::SidewaysAxis}) {
        calibrationInput& c = calibrate(neutral, option);
        expectNear(c.neutralReading(), neutral);
        expectNear(c.InputDir(), {0, 0, -1}, 1e-5f);
        EXPECT_NEAR(steer(), 0.0f, 1e-5f);
        // Removes the steering before the next one registers the same axis name.
        destroy(c.gameObject());
        frames(1);
    }
}

TEST_F(CalibrationTest, PublishesTheTurnedReadingUnclamped) {
    struct Case {
        calibrationInput::AxisOptions option;
        Vec3 local;  // in the neutral frame, length 1
        float value;
    } cases[] = {
        {calibrationInput::AxisOptions::ForwardAxis, {0.1f, 0, -std::sqrt(0.99f)}, 0.5f},
        {calibrationInput::AxisOptions::ForwardAxis, {-0.3f, 0, -std::sqrt(0.91f)}, -1.5f},
        {calibrationInput::AxisOptions::SidewaysAxis, {0, 0.4f, -std::sqrt(0.84f)}, -0.4f},
    };
    const Vec3 neutral{0.3f, -0.5f, -0.81f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        calibrationInput& steering = calibrate(neutral, c.option);
        tilt(deviceReading(neutral, c.local));
        // Gravity's length is not normalised away: this neutral reading is about 0.998 long, so
        // the expected value shrinks by the same factor.
        EXPECT_NEAR(steering.value(), c.value * glm::length(neutral), 1e-4f);
        EXPECT_NEAR(steer(), steering.value(), 1e-6f);
        EXPECT_NEAR(Input::getAxis("Steer"), steering.value(), 1e-6f);
        destroy(steering.gameObject());
        frames(1);
    }
}

// A tilt of 0.2 publishes 1.0. A missing reading gives no direction to steer by, so the last value
// stays rather than dropping to zero, and the same holds for one of length 0.000001.
TEST_F(CalibrationTest, AZeroReadingKeepsTheLastValue) {
    const Vec3 neutral{0, 0, -1};
    calibrationInput& c = calibrate(neutral);
    tilt({0.2f, 0, -0.98f});
    EXPECT_NEAR(steer(), 1.0f, 1e-4f);
    tilt({0, 0, 0});
    EXPECT_NEAR(steer(), 1.0f, 1e-4f);
    tilt({0.000001f, 0, 0});  // shorter than 0.00001 counts as none
    EXPECT_NEAR(c.value(), 1.0f, 1e-4f);
}

// With no neutral direction to turn from, later readings are used as they come: 0.1 × 5 = 0.5. The
// finite check guards against a division by the zero length at the start.
TEST_F(CalibrationTest, ADeviceWithoutAccelerometerAtStartStillSteersLater) {
    calibrationInput& c = calibrate({0, 0, 0});
    EXPECT_EQ(steer(), 0.0f);
    tilt({0.1f, 0, -0.99f});
    EXPECT_TRUE(std::isfinite(c.value()));
    EXPECT_NEAR(steer(), 0.5f, 1e-4f);
}

TEST_F(CalibrationTest, ReEnablingRegistersAFreshAxisWithoutCalibratingAgain) {
    const Vec3 neutral{0, -1, 0};
    calibrationInput& c = calibrate(neutral);
    c.setEnabled(false);
    EXPECT_FALSE(VirtualInput::axisExists("Steer"));
    // The phone is held differently while the steering is off. Taking a new neutral on re-enabling
    // would show up as {0, 0, -1} in the last check.
    tilt({0, 0, -1});
    c.setEnabled(true);
    EXPECT_TRUE(VirtualInput::axisExists("Steer"));
    frames(1);
    expectNear(c.neutralReading(), neutral);
}

TEST_F(CalibrationTest, OtherMappingTypesPublishNothing) {
    calibrate({0, 0, -1}, calibrationInput::AxisOptions::ForwardAxis,
              calibrationInput::MappingType::MousePositionX);
    // The same tilt publishes 1.0 under a named axis, so the absent axis here is down to the
    // mapping type alone.
    tilt({0.2f, 0, -0.98f});
    EXPECT_FALSE(VirtualInput::axisExists("Steer"));
}

}  // namespace
}  // namespace tw::test
