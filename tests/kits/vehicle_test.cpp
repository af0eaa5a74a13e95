/*
 * Drives boats over a sea at height 0 and checks how they float, speed up, brake, steer and tilt
 * the bow, and how a camera trails them. BoatTest sets the controller's inputs directly, so it
 * tests the physics alone. BoatInputTest turns driveByInput on and scripts touches and keys for
 * coming frames, so the inputs come from the stick, the buttons or the keyboard. Between the two,
 * applyStickThrottle is tested as a plain function, with a table of stick values. Scripted input
 * takes effect only as frames() or seconds() plays the frames it was written for.
 */
#include <cmath>
#include <optional>
#include <string>

#include "drive_fixture.h"
#include "engine/input/key.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "kits/vehicle/boat_camera.h"
#include "kits/vehicle/buoyancy.h"
#include "kits/vehicle/drive_button.h"
#include "kits/vehicle/stick_throttle.h"

namespace tw::test {
namespace {

class BoatTest : public DriveTest {
protected:
    // The result lies between -180 and 180, so a boat that turned more than half a circle would
    // read as turned the other way. The tests keep their turns short of that.
    static float heading(const BoatController& b) {
        const Vec3 f = b.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));  // 0 along +z, +90 along +x (starboard)
    }
    // The signed angle from level, so that an Euler angle of 358 reads as -2. It is local to the
    // boat, which leaves out any pitch of the boat itself.
    static float bowAngle(const GameObject& hull) {
        return deltaAngle(0.0f, hull.transform().localEulerAngles().x);
    }
};

// One boat starts at rest height and must not stir; the other falls from 3 m, far enough to the
// side not to disturb it. The lowest point is tracked because the end state alone would not show
// how deep the splash went.
TEST_F(BoatTest, FloatsAtItsRestHeightAndSettlesBackAfterADrop) {
    BoatController& calm = boat({0, 0, 0});
    BoatController& dropped = boat({10, 3, 0});
    dropped.getComponent<Buoyancy>()->hullDepth = 0.6f;  // added by the controller, tunable
    float lowest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        frames(1);
        lowest = std::min(lowest, dropped.transform().position().y);
        // Checked on every frame, so that a short bob of the resting boat is caught too.
        EXPECT_NEAR(calm.transform().position().y, 0.0f, 0.05f);
    }
    EXPECT_TRUE(calm.afloat());
    EXPECT_GT(lowest, -3.0f);  // dunked, but the sea throws it back up
    EXPECT_NEAR(dropped.transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(dropped.getComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
    // Kept upright: no pitch or roll from the splash.
    EXPECT_NEAR(glm::dot(dropped.transform().up(), kVecUp), 1.0f, 1e-3f);
}

// Runs the same course on three headings, so a thrust tied to a world axis would fail. Speed must
// pass 6 within 2 s, keep growing and still stay under maxSpeed after 22 s.
TEST_F(BoatTest, ThrottleDrivesItForwardAlongItsHeadingUpToTopSpeedAfloat) {
    struct Case {
        float yaw;
        Vec3 along;
    };
    for (const Case c :
         {Case{0.0f, {0, 0, 1}}, Case{90.0f, {1, 0, 0}}, Case{-135.0f, {-1, 0, -1}}}) {
        SCOPED_TRACE(c.yaw);
        BoatController& b = boat({0, 0, 0}, c.yaw);
        b.gasInput = 1.0f;
        seconds(2.0f);
        const float early = b.forwardSpeed();
        EXPECT_GT(early, 6.0f);
        seconds(20.0f);
        EXPECT_GT(b.forwardSpeed(), early);
        EXPECT_LT(b.forwardSpeed(), b.maxSpeed);  // thrust fades towards top speed
        const Vec3 p = b.transform().position();
        EXPECT_GT(glm::dot(p, glm::normalize(c.along)), 150.0f);
        // Takes away the part of the position that lies along the heading. What is left is the
        // sideways distance from the line, with height left out.
        EXPECT_NEAR(glm::length(Vec3(p.x, 0, p.z) -
                                glm::normalize(c.along) * glm::dot(p, glm::normalize(c.along))),
                    0.0f, 0.5f);       // no drift off the line
        EXPECT_NEAR(p.y, 0.0f, 0.1f);  // stays afloat
        // Every case starts at the origin, so the last boat has to be gone before the next one is
        // placed there.
        destroy(b.gameObject());
        frames(1);
    }
}

// Two boats are brought to the same speed 20 m apart, then one brakes and the other coasts, so the
// gap between them is due to the brake alone.
TEST_F(BoatTest, BrakeSlowsItFasterThanCoastingAndThenBacksSlowly) {
    BoatController& coasting = boat({0, 0, 0});
    BoatController& braking = boat({20, 0, 0});
    coasting.gasInput = braking.gasInput = 1.0f;
    seconds(4.0f);
    const float cruising = braking.forwardSpeed();
    // The comparisons below need real speed to lose, so the test stops here if there is none.
    ASSERT_GT(cruising, 10.0f);
    coasting.gasInput = braking.gasInput = 0.0f;
    braking.brakeInput = 1.0f;
    seconds(0.5f);
    EXPECT_LT(braking.forwardSpeed(), coasting.forwardSpeed() - 3.0f);
    EXPECT_LT(coasting.forwardSpeed(), cruising);  // the water slows it too
    seconds(2.0f);
    EXPECT_LT(braking.forwardSpeed(), 0.0f);  // stopped, then going astern
    seconds(10.0f);
    // The same brake input that stopped the boat now drives it astern: faster than 1, yet short of
    // maxReverseSpeed even after ten seconds.
    EXPECT_GT(braking.forwardSpeed(), -braking.maxReverseSpeed);
    EXPECT_LT(braking.forwardSpeed(), -1.0f);
    EXPECT_NEAR(braking.transform().position().y, 0.0f, 0.1f);
}

// The second of gas before the rudder matters, since a boat at rest turns slowly. A steer of 0
// checks that the boat runs straight by itself.
TEST_F(BoatTest, SteeringTurnsTheBowToThatSide) {
    struct Case {
        float steer;
        float sign;  // of the change of heading
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.steer);
        BoatController& b = boat();
        b.gasInput = 1.0f;
        seconds(1.0f);
        b.steerInput = c.steer;
        seconds(1.5f);
        const float turned = heading(b);
        if (c.sign == 0.0f) {
            EXPECT_NEAR(turned, 0.0f, 0.5f);
        } else {
            EXPECT_GT(turned * c.sign, 45.0f);  // right is +x, clockwise seen from above
            // The keel carries the boat where it points instead of sliding on.
            const Vec3 v = b.getComponent<Rigidbody>()->velocity();
            // A dot product above 0.9 means that the boat travels within about 26 degrees of where
            // its bow points.
            EXPECT_GT(glm::dot(glm::normalize(Vec3(v.x, 0, v.z)), b.transform().forward()), 0.9f);
        }
        destroy(b.gameObject());
        frames(1);
    }
}

// At rest some steering is left, but in one second it gives less than half of turnRate.
TEST_F(BoatTest, TurnsSlowlyAtRestAndNotAtAllOutOfTheWater) {
    BoatController& still = boat();
    still.steerInput = 1.0f;
    seconds(1.0f);
    const float atRest = heading(still);
    EXPECT_GT(atRest, 5.0f);
    EXPECT_LT(atRest, still.turnRate * 0.5f);

    // On a slab above the sea: no grip for thrust or steering.
    GameObject& shore = scene().create({.name = "shore", .localPosition = {50, 4.5f, 0}});
    // The slab is 1 m thick around y 4.5, so its top is at 5, well above the sea. The boat is set
    // down just over it and gets half a second to settle before its position is noted; otherwise
    // the drop itself would count as movement.
    shore.addComponent<BoxCollider>(BoxColliderDef{.size = {20, 1, 20}});
    BoatController& aground = boat({50, 5.6f, 0});
    seconds(0.5f);
    EXPECT_FALSE(aground.afloat());
    const Vec3 before = aground.transform().position();
    aground.gasInput = 1.0f;
    aground.steerInput = 1.0f;
    seconds(1.0f);
    EXPECT_LT(glm::length(aground.transform().position() - before), 0.05f);
    EXPECT_NEAR(heading(aground), 0.0f, 0.5f);
}

// The controller is added first and the Rigidbody a few frames later, so it has to keep looking
// for one instead of giving up after its first try.
TEST_F(BoatTest, BodyAddedAfterTheControllerIsFoundAndKeptUpright) {
    GameObject& g = scene().create({.name = "late", .localPosition = {0, 0, 0}});
    auto& b = g.addComponent<BoatController>();
    // Keeps the input step from writing over the gas set on the next line.
    b.driveByInput = false;
    b.gasInput = 1.0f;
    testing::internal::CaptureStderr();
    frames(3);  // no body yet: nothing moves, one warning
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("has no Rigidbody"), std::string::npos);
    // The first and the last place of the text are the same, so it was logged once, not once per
    // frame. The check before it rules out that both searches found nothing.
    EXPECT_EQ(log.find("has no Rigidbody"), log.rfind("has no Rigidbody"));

    g.addComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 4}});
    auto& body = g.addComponent<Rigidbody>(RigidbodyDef{.mass = 500.0f});
    seconds(1.0f);
    EXPECT_GT(b.forwardSpeed(), 2.0f);
    // The mask picks out pitch and roll, and says nothing about the yaw axis that steering needs.
    // The body was made without these constraints, so the controller must have added them.
    EXPECT_EQ(body.constraints() & (kFreezeRotationX | kFreezeRotationZ),
              kFreezeRotationX | kFreezeRotationZ);
}

// A push writes the gas and a pull the brake, each clamped to 1, while the other input keeps its
// value. A pull of -0.4 on {0.6, 0} gives {0.6, 0.4}. An empty result means that the bow is left
// alone, which is not the same as 0, the order to level it.
TEST_F(BoatTest, StickThrottleRuleSetsGasBrakeAndBowTilt) {
    struct Case {
        const char* what;
        float v;
        bool permanentGas;
        DriveInputs before;
        DriveInputs after;
        std::optional<float> bow;
    };
    const Case cases[] = {
        {"push: gas follows, brake kept, bow up", 0.5f, false, {0.2f, 0.3f}, {0.5f, 0.3f}, 8.0f},
        {"full push", 1.0f, false, {0, 0}, {1, 0}, 8.0f},
        {"past full is clamped", 1.7f, false, {0, 0}, {1, 0}, 8.0f},
        {"pull: brake follows, gas kept, bow level", -0.4f, false, {0.6f, 0}, {0.6f, 0.4f}, 0.0f},
        {"past full pull is clamped", -3.0f, false, {0, 0}, {0, 1}, 0.0f},
        {"centred changes nothing", 0.0f, false, {0.6f, 0.2f}, {0.6f, 0.2f}, std::nullopt},
        {"tiny push still counts", 1e-6f, false, {0, 0.5f}, {1e-6f, 0.5f}, 8.0f},
        {"permanent gas at rest", 0.0f, true, {0.1f, 0.2f}, {1, 0.2f}, std::nullopt},
        {"permanent gas over a small push", 0.3f, true, {0, 0}, {1, 0}, 8.0f},
        {"permanent gas while pulling", -1.0f, true, {0, 0}, {1, 1}, 0.0f},
        {"not a number is centred", NAN, false, {0.6f, 0.2f}, {0.6f, 0.2f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriveInputs in = c.before;
        const std::optional<float> bow = applyStickThrottle(c.v, c.permanentGas, BowTilt{}, in);
        EXPECT_FLOAT_EQ(in.gas, c.after.gas);
        EXPECT_FLOAT_EQ(in.brake, c.after.brake);
        EXPECT_EQ(bow, c.bow);
    }
    // The tilt angles are settings.
    DriveInputs in;
    // Angles unlike the defaults of 8 and 0, so that a value fixed in the function would show up.
    const BowTilt steep{.raisedDegrees = 12.0f, .levelDegrees = -2.0f, .seconds = 0.5f};
    EXPECT_EQ(applyStickThrottle(0.2f, false, steep, in), 12.0f);
    EXPECT_EQ(applyStickThrottle(-0.2f, false, steep, in), -2.0f);
}

// The input step as a player meets it: the stick (or the arrow keys) on the boat.
class BoatInputTest : public BoatTest {
protected:
    // The hull is a child of the boat and the tilt goes to it, so lifting the bow does not turn
    // the physics body. The controller has to exist first, as the hull takes it as parent.
    BoatInputTest() {
        controller = &boat();
        controller->driveByInput = true;
        hull = &scene().create({.name = "hull", .parent = &controller->gameObject()});
        controller->tiltTarget = *hull;
        joystick = &stick({-450, -200});
    }
    // Moves finger 0 to an offset from the centre of the stick. That finger must have been put
    // down there in an earlier frame; 100 units are a full push and 50 are half.
    void touch(int frame, Vec2 fromStickCentre) {
        script().at(frame).touchMove(0, screenAt(Vec2(-450, -200) + fromStickCentre));
    }

    BoatController* controller = nullptr;
    GameObject* hull = nullptr;
    Joystick* joystick = nullptr;
};

// The finger lands in frame f and moves in f + 1, so after the first frame the gas is still 0. The
// bow rises evenly to 8 degrees in a second, which makes 4 at the half, and then stays there.
TEST_F(BoatInputTest, PushingTheStickOpensTheThrottleAndLiftsTheBowInOneSecond) {
    const int f = nextFrame();
    script().at(f).touchBegin(0, screenAt({-450, -200}));
    touch(f + 1, {0, 100});
    frames(1);
    EXPECT_EQ(controller->gasInput, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    EXPECT_EQ(controller->brakeInput, 0.0f);
    seconds(0.5f);  // the tween is asked for again each frame and still runs on time
    EXPECT_NEAR(bowAngle(*hull), 4.0f, 0.3f);
    seconds(0.5f);
    EXPECT_NEAR(bowAngle(*hull), 8.0f, 0.05f);
    seconds(1.0f);
    EXPECT_NEAR(bowAngle(*hull), 8.0f, 0.05f);
    EXPECT_GT(controller->forwardSpeed(), 5.0f);

    touch(nextFrame(), {0, -50});  // pull back: half brake, the bow comes level
    seconds(1.5f);
    EXPECT_FLOAT_EQ(controller->brakeInput, 0.5f);
    EXPECT_EQ(controller->gasInput, 0.0f);  // no gas button held
    EXPECT_NEAR(bowAngle(*hull), 0.0f, 0.05f);
}

// On a phone the boat has the drive buttons and no stick: Go and Stop stand in for the stick
// pushed fully forward and back, so they lift and level the bow as the stick does.
TEST_F(BoatInputTest, WithTheStickCentredGasAndBrakeButtonsTiltTheBowAsTheStickWould) {
    // Finger 1 works the gas, finger 2 the brake and finger 0 the stick throughout this test.
    DriveButton& gas = holdButton<DriveButton>("GasBtn", {500, -200});
    gas.kind = DriveButton::Kind::Gas;
    DriveButton& brake = holdButton<DriveButton>("BrakeBtn", {350, -200});
    brake.kind = DriveButton::Kind::Brake;
    controller->driveButtons = {gas, brake};
    // Starts the bow at 3 degrees, neither level nor raised, so that reaching 8 has to come from
    // the button.
    hull->transform().setLocalEulerAngles({3, 0, 0});

    const int f = nextFrame();
    script().at(f).touchBegin(1, screenAt({500, -200}));
    frames(2);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    EXPECT_EQ(controller->brakeInput, 0.0f);
    seconds(1.2f);
    EXPECT_NEAR(bowAngle(*hull), 8.0f, 0.05f);

    script().at(nextFrame()).touchEnd(1);
    frames(1);
    EXPECT_EQ(controller->gasInput, 0.0f);
    seconds(0.5f);
    EXPECT_NEAR(bowAngle(*hull), 8.0f, 0.05f) << "let go: the bow stays where it was";

    script().at(nextFrame()).touchBegin(2, screenAt({350, -200}));
    frames(2);
    EXPECT_EQ(controller->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(controller->brakeInput, 1.0f);
    seconds(1.2f);
    EXPECT_NEAR(bowAngle(*hull), 0.0f, 0.05f);

    // Both at once: full gas and full brake, and no tilt either way.
    script().at(nextFrame()).touchBegin(1, screenAt({500, -200}));
    frames(2);
    Tween::stop(*hull);  // what the brake alone asked for until the gas came
    // Set to 3 again, so a tilt towards either 0 or 8 would show.
    hull->transform().setLocalEulerAngles({3, 0, 0});
    seconds(0.5f);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(controller->brakeInput, 1.0f);
    EXPECT_NEAR(bowAngle(*hull), 3.0f, 1e-3f);

    // A stick pushed part way leads the tilt; the held button keeps its full input.
    script().at(nextFrame()).touchEnd(2).touchBegin(0, screenAt({-450, -200}));
    // The move is written for the frame after the touch begins. The brake button is let go in that
    // first frame, so the brake of 0.5 comes from the stick alone, while the gas button still
    // gives 1.
    touch(nextFrame() + 1, {0, -50});
    seconds(1.2f);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(controller->brakeInput, 0.5f);
    EXPECT_NEAR(bowAngle(*hull), 0.0f, 0.05f);
}

// Full gas is there before anything is touched. Pulling the stick right back adds full brake but
// does not take the gas away.
TEST_F(BoatInputTest, PermanentGasHoldsFullThrottleWhateverTheStick) {
    controller->permanentGas = true;
    frames(1);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    const int f = nextFrame();
    script().at(f).touchBegin(0, screenAt({-450, -200}));
    touch(f + 1, {0, -100});
    frames(2);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(controller->brakeInput, 1.0f);
}

TEST_F(BoatInputTest, SideOfTheStickSteersAndKeysDriveToo) {
    const int f = nextFrame();
    script().at(f).touchBegin(0, screenAt({-450, -200}));
    // 60 of 100 units to the left steer by -0.6, and with no forward part the gas stays at 0.
    touch(f + 1, {-60, 0});
    frames(2);
    EXPECT_FLOAT_EQ(controller->steerInput, -0.6f);
    EXPECT_EQ(controller->gasInput, 0.0f);
    script().at(f + 2).touchEnd(0);
    // The keys go down one frame after the finger is lifted, so what they give is not mixed with
    // the stick.
    script().at(f + 3).keyDown(Key::UpArrow).keyDown(Key::D);
    frames(2);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(controller->steerInput, 1.0f);
}

TEST_F(BoatInputTest, DisabledDriveButtonsIgnorePresses) {
    // No kind is set here: the button counts as gas by default, as the press further down shows.
    DriveButton& gas = holdButton<DriveButton>("GasBtn", {500, -200});
    DriveButton& left = holdButton<DriveButton>("LeftBtn", {200, -200});
    left.kind = DriveButton::Kind::SteerLeft;
    controller->driveButtons = {gas, left};

    gas.setEnabled(false);  // aground: the controls are locked
    left.setEnabled(false);
    joystick->setEnabled(false);
    const int f = nextFrame();
    script().at(f).touchBegin(1, screenAt({500, -200})).touchBegin(2, screenAt({200, -200}));
    script().at(f).touchBegin(3, screenAt({-450, -100}));
    frames(3);
    EXPECT_FALSE(gas.held());
    EXPECT_EQ(controller->gasInput, 0.0f);
    EXPECT_EQ(controller->steerInput, 0.0f);
    EXPECT_EQ(controller->forwardSpeed(), 0.0f);

    // Back afloat: a new press works; a button disabled while held lets go.
    gas.setEnabled(true);
    left.setEnabled(true);
    script().at(f + 3).touchEnd(1).touchEnd(2);
    // New fingers, because the old ones went down while the buttons were off. They are lifted a
    // frame earlier, so the values read next come from fresh presses.
    script().at(f + 4).touchBegin(4, screenAt({500, -200})).touchBegin(5, screenAt({200, -200}));
    frames(2);
    EXPECT_FLOAT_EQ(controller->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(controller->steerInput, -1.0f);
    // Finger 4 is still on the button here. Disabling it must drop the gas within a frame and
    // leave the steering button beside it as it was.
    gas.setEnabled(false);
    frames(1);
    EXPECT_EQ(controller->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(controller->steerInput, -1.0f);
}

// The rig starts far off at (0, 50, 50), so being in place after one frame shows a jump and not a
// glide. Later the boat turns for 4 s and runs straight for 3, which gives the camera time to
// swing round behind the new heading.
TEST_F(BoatTest, CameraTrailsTheBoatAndStopsWhenDisabled) {
    BoatController& b = boat();
    GameObject& rig = scene().create({.name = "playerCam", .localPosition = {0, 50, 50}});
    auto& cam = rig.addComponent<BoatCamera>();
    cam.target = b.gameObject();
    frames(1);  // snaps behind the boat when enabled
    expectNear(rig.transform().position(), {0, cam.height, -cam.distance}, 0.05f);
    EXPECT_GT(glm::dot(rig.transform().forward(), kVecForward), 0.9f);

    b.gasInput = 1.0f;
    b.steerInput = 1.0f;
    seconds(4.0f);
    b.steerInput = 0.0f;
    seconds(3.0f);  // heading steady again: the camera has swung round behind
    const Vec3 boatAt = b.transform().position();
    const Vec3 back = rig.transform().position() - boatAt;
    // Compared flat, without the camera's height: above 0.95 means within about 18 degrees of
    // straight behind the boat.
    EXPECT_GT(glm::dot(glm::normalize(Vec3(back.x, 0, back.z)), -b.transform().forward()), 0.95f);
    const Vec3 toBoat = glm::normalize(boatAt - rig.transform().position());
    EXPECT_GT(glm::dot(rig.transform().forward(), toBoat), 0.98f);

    cam.setEnabled(false);  // the camera stops following
    const Vec3 left = rig.transform().position();
    seconds(1.0f);
    expectNear(rig.transform().position(), left);
    // The gas is still on, so the boat has moved away. Without this check, a boat that had stopped
    // would make the camera seem to hold still.
    EXPECT_GT(glm::length(b.transform().position() - boatAt), 5.0f);
}

}  // namespace
}  // namespace tw::test
