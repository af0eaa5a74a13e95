// Each way the levels table says a mission is lost, lost on purpose through the on-screen
// controls (touches held on the joystick, the drive buttons, the aiming stick, the fire
// button, by the scripted input and the interface's hit test), each ending with the outcome's
// popup. One case per process, so that ctest plays them side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/scenes/loss_words.h"
#include "game/scenes/world_props.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class LossesTest;

struct LossCase {
    const char* name;  // the test's name
    int level;
    // The player's part after the story: touches held, let go, waited on; returns once the
    // input is in place (the test then plays on until the mission is decided).
    std::function<void(LossesTest&)> play;
    const char* cause;  // gameControler::lossCause when it is lost
    float seconds;      // at most this long in play before it must be decided
};

// Named in failure messages by its test name.
void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

class LossesTest : public ScenesTest, public ::testing::WithParamInterface<LossCase> {
public:
    using ScenesTest::holdOn;
    using ScenesTest::lift;
    // Plays on for `s` seconds or until the mission is decided.
    void playFor(float s) {
        runUntil([&] { return decided(); }, s);
    }
    void runUntilShown(const char* name, float s) {
        runUntil([&] { return shown(name); }, s);
    }
    // Until the named object is past `z` along the course.
    void runUntilPast(const char* name, float z, float s) {
        runUntil(
            [&] {
                const GameObject* g = runtime_.find(name);
                return !g || g->transform().position().z > z || decided();
            },
            s);
    }
    // Until the named object is left of `x` across the course.
    void runUntilLeftOf(const char* name, float x, float s) {
        runUntil(
            [&] {
                const GameObject* g = runtime_.find(name);
                return !g || g->transform().position().x < x || decided();
            },
            s);
    }
    // Until the named object is right of `x` across the course.
    void runUntilRightOf(const char* name, float x, float s) {
        runUntil(
            [&] {
                const GameObject* g = runtime_.find(name);
                return !g || g->transform().position().x > x || decided();
            },
            s);
    }
    void runUntilGone(const char* name, float s) {
        runUntil([&] { return !shown(name) || decided(); }, s);
    }
    // Holds `control` with `offset` for `s` seconds (or until decided), then lets go.
    void hold(int finger, const char* control, Vec2 offset, float s) {
        holdOn(finger, control, offset);
        playFor(s);
        if (!decided()) lift(finger);
    }

    // Where the named object is on the sea, seen from above: world x across, world z along.
    Vec2 groundOf(const char* name) {
        const GameObject* g = runtime_.find(name);
        const Vec3 p = g ? g->transform().position() : Vec3{0.0f};
        return {p.x, p.z};
    }
    // A point of the boat levels' sea, `x` across and `z` along from the middle of its area.
    static Vec2 boatArea(float x, float z) {
        return {scenes::kBoatArea.x + x, scenes::kBoatArea.z + z};
    }
    // The steering buttons under finger 1: -1 holds "<", 1 holds ">", 0 neither.
    void steer(int way) {
        if (way == steering_) return;
        if (steering_ != 0) lift(1);
        if (way != 0) holdOn(1, way < 0 ? "steerLeftBtn" : "steerRightBtn");
        steering_ = way;
    }
    // With the gas held, steers the driven boat for `to` by the steering buttons, as a driver
    // looking ten times a second would, until it is within `within` metres of it, `s` seconds
    // pass or the mission is decided.
    void steerFor(Vec2 to, float within, float s) {
        const double end = now() + s;
        while (now() < end && !decided()) {
            const Vec2 d = to - groundOf("playerBoat");
            if (glm::length(d) < within) return;
            const float degrees = bearingFromBoat(d);
            steer(std::abs(degrees) < 8.0f ? 0 : (degrees < 0.0f ? -1 : 1));
            frames(kLookFrames);
        }
    }
    // With the gas held, circles hard to port round `centre` until the mission is decided or
    // `s` seconds pass, steering back for the centre whenever the circle has drifted more
    // than `drift` metres off it.
    void circleRound(Vec2 centre, float drift, float s) {
        const double end = now() + s;
        while (now() < end && !decided()) {
            if (glm::length(centre - groundOf("playerBoat")) > drift)
                steerFor(centre, 5.0f, static_cast<float>(end - now()));
            steer(-1);
            frames(kLookFrames);
        }
    }

    // With finger 1 held on the joystick pushed `push` pixels forward, steers the board for
    // `to` (world x across, z along) as a rider looking ten times a second would, until it is
    // within `within` metres of it, `s` seconds pass or the mission is decided.
    void rideFor(Vec2 to, float push, float within, float s) {
        const double end = now() + s;
        while (now() < end && !decided()) {
            const Vec2 d = to - groundOf("rollingBall");
            if (glm::length(d) < within) return;
            const float degrees = bearingFrom("rollingBall", d);
            moveStick({std::abs(degrees) < 6.0f ? 0.0f : (degrees < 0.0f ? -60.0f : 60.0f), push});
            frames(kLookFrames);
        }
    }
    // With finger 1 held on the joystick, pulls it back until the board has all but stopped.
    void brake(float s) {
        const double end = now() + s;
        moveStick({0, -90});
        while (now() < end && !decided() && speedAhead("rollingBall") > 0.2f)
            frames(1);
        moveStick({0, 0});
    }
    // Degrees the barrier arm's pivot stands turned from lowered (0) to raised (-80).
    float barrierAngle() {
        const GameObject* g = runtime_.find("barrierPivot");
        return g ? std::remainder(g->transform().localEulerAngles().z, 360.0f) : 0.0f;
    }
    // Waits until the barrier arm, coming down, is `degrees` from lowered.
    void waitForBarrierComingDown(float degrees, float s) {
        float before = barrierAngle();
        runUntil(
            [&] {
                const float now = barrierAngle();
                const bool down = now > before && now > -degrees;
                before = now;
                return down || decided();
            },
            s);
    }
    // Over to the right-hand kerb a little before the barrier arm, stopped there, then at
    // full push as the arm comes down, so as to meet it lowered at speed; then on until the
    // rider has been put back at the gate before it.
    void rideIntoTheLoweredBarrier() {
        if (groundOf("rollingBall").y < 182.0f) rideFor({5, 184}, 60, 1.5f, 20.0f);
        rideFor({7, 188}, 40, 1.0f, 10.0f);
        brake(5.0f);
        waitForBarrierComingDown(45.0f, 10.0f);
        const int chances = GameManager::Instance().GameChances;
        rideFor({7, 200}, 90, 1.0f, 5.0f);
        moveStick({0, 0});
        runUntil([&] { return decided() || GameManager::Instance().GameChances > chances; }, 4.0f);
        playFor(2.5f);
    }

protected:
    bool popupAfter(const char* popup, float seconds) {
        AdsSdk& ads = runtime_.system<AdsSdk>();
        return runUntil([&] { return shown(popup) && !ads.interstitialShowing(); }, seconds);
    }

private:
    static constexpr int kLookFrames = 5;  // a look at the sea ten times a second
    double now() { return runtime_.time().realtimeExact(); }
    // Degrees from the driven boat's bow to the way `d` on the sea, positive to starboard.
    float bearingFromBoat(Vec2 d) { return bearingFrom("playerBoat", d); }
    // Degrees from where the named object faces to the way `d`, positive to the right.
    float bearingFrom(const char* name, Vec2 d) {
        const GameObject* g = runtime_.find(name);
        if (!g) return 0.0f;
        const Vec3 bow = g->transform().forward();
        return glm::degrees(std::atan2(bow.z * d.x - bow.x * d.y, bow.x * d.x + bow.z * d.y));
    }
    // Metres a second the named body moves the way it faces.
    float speedAhead(const char* name) {
        const GameObject* g = runtime_.find(name);
        const Rigidbody* body = g ? g->getComponent<Rigidbody>() : nullptr;
        return body ? glm::dot(body->velocity(), g->transform().forward()) : 0.0f;
    }
    // Finger 1, held on the joystick, moves to `offset` from its centre.
    void moveStick(Vec2 offset) {
        const GameObject* g = runtime_.find("joystick");
        const std::optional<ui::Rect> r = g ? ui::screenRect(*g) : std::nullopt;
        if (!r) return;
        runtime_.system<InputSystem>()
            .scripted()
            .at(nextFrame())
            .touchMove(1, r->center() + offset);
        frames(1);
    }
    int steering_ = 0;
};

TEST_P(LossesTest, LostOnPurpose) {
    const LossCase& c = GetParam();
    startMission(c.level);
    beginPlay();
    c.play(*this);
    ASSERT_TRUE(runUntil([&] { return decided(); }, c.seconds))
        << "still undecided after " << c.seconds << " s";
    gameControler* ctl = controller();
    ASSERT_FALSE(ctl->gameWin);
    const std::string cause = ctl->lossCause ? ctl->lossCause : "";
    EXPECT_EQ(cause, c.cause);
    const char* popup = ctl->timeOver ? "timeUpPopup" : "gameOverPopup";
    EXPECT_EQ(ctl->timeOver, cause == "time up");
    EXPECT_TRUE(popupAfter(popup, 10.0f)) << popup << " never showed";
    if (!ctl->timeOver) {
        // The popup says in a child's words what went wrong, not only to try again.
        const GameObject* words = runtime_.find("gameOverPopupWords");
        ASSERT_TRUE(words);
        EXPECT_EQ(words->getComponent<ui::Text>()->text, scenes::lossWords(cause.c_str()));
        EXPECT_STRNE(scenes::lossWords(cause.c_str()), scenes::lossWords(nullptr))
            << "no words of its own for " << cause;
    }
}

const LossCase kCases[] = {
    {"Level1WalkingOffTheSternFallsIntoTheSea", 1,
     [](LossesTest& t) {
         t.holdOn(1, "joystick", {0, -90});
     },
     "fell into the sea", 30.0f},
    {"Level1WalkingUpToTheTroopsWithoutFiringIsShot", 1,
     [](LossesTest& t) {
         t.hold(1, "joystick", {0, 90}, 4.0f);
     },
     "gunner shot", 120.0f},
    {"Level2FullAheadStrandsOnTheChannelBank", 2, [](LossesTest& t) { t.holdOn(0, "gasBtn"); },
     "stranded on a sand bank", 60.0f},
    {"Level2CirclingHardBetweenTwoPatrolsIsSunk", 2,
     [](LossesTest& t) {
         // Round the channel's bank on its starboard side, then in between the first two
         // patrols' rings, circling there with the wheel hard over: the boat's gunner, swung
         // round with the hull, lags behind its aim and misses, while the patrols' guns,
         // turning faster, keep hitting.
         t.holdOn(0, "gasBtn");
         t.steerFor(LossesTest::boatArea(20, -80), 5.0f, 30.0f);
         t.steerFor(LossesTest::boatArea(18, -40), 5.0f, 30.0f);
         t.circleRound(LossesTest::boatArea(-2.5f, -10), 16.0f, 120.0f);
     },
     "vehicle destroyed", 120.0f},
    {"Level3NeverFiringLosesTheGunPosition", 3, [](LossesTest&) {}, "vehicle destroyed", 200.0f},
    {"Level4LeaningOffTheLastStretchFallsIntoTheWater", 4,
     [](LossesTest& t) {
         // Up to the swipe-up stop, over it with a jump, straight on down the middle between
         // the kerbs at half speed (the crossing cars pass ahead), then a lean to the right
         // held on the last stretch, which has no kerb on that side.
         t.holdOn(1, "joystick", {0, 90});
         t.runUntilShown("swipeUpHint", 20.0f);
         t.hold(2, "jumpBtn", {0, 0}, 0.2f);
         t.lift(1);
         t.holdOn(1, "joystick", {0, 45});
         t.runUntilPast("rollingBall", 204.0f, 60.0f);
         t.lift(1);
         t.holdOn(1, "joystick", {90, 90});
     },
     "rider fell into the sea", 60.0f},
    {"Level4RidingSlowlyDownTheRightIntoTheCrossingCarsIsHitTwice", 4,
     [](LossesTest& t) {
         // Over the swipe-up stop as above, then a short lean to the right and on at half
         // speed, so that the rider slides along the right-hand kerb: a car set off from the
         // left reaches that side as the rider comes into its lane. The first car costs a
         // chance and puts the rider back at the gate before it, still leaning into the kerb;
         // the second ends the ride.
         t.holdOn(1, "joystick", {0, 90});
         t.runUntilShown("swipeUpHint", 20.0f);
         t.hold(2, "jumpBtn", {0, 0}, 0.2f);
         t.lift(1);
         t.holdOn(1, "joystick", {40, 54});
         t.runUntilRightOf("rollingBall", 1.0f, 10.0f);
         t.lift(1);
         t.hold(1, "joystick", {-40, 54}, 0.5f);
         t.holdOn(1, "joystick", {0, 54});
     },
     "rider hit by a car", 90.0f},
    {"Level4RidingDownTheRightIntoTheLoweredBarrierTwiceCrashes", 4,
     [](LossesTest& t) {
         // Over the swipe-up stop, up the left-hand side at half push behind both cars, then over
         // to the right-hand kerb a little before the barrier arm: stopped there, the rider sets
         // off at full push as the arm comes down and meets it lowered, at speed. Put back at the
         // gate before it, the rider does the same again.
         t.holdOn(1, "joystick", {0, 90});
         t.runUntilShown("swipeUpHint", 20.0f);
         t.hold(2, "jumpBtn", {0, 0}, 0.2f);
         t.rideFor({-5, 70}, 50, 2.0f, 20.0f);
         t.rideFor({-5, 176}, 50, 2.0f, 90.0f);
         t.rideIntoTheLoweredBarrier();
         t.rideIntoTheLoweredBarrier();
     },
     "rider crashed", 120.0f},
    {"Level5SteeringIntoTheWhirlpool", 5,
     [](LossesTest& t) {
         t.holdOn(0, "gasBtn");
         t.hold(1, "steerLeftBtn", {0, 0}, 1.0f);
     },
     "boat in the sea", 90.0f},
    {"Level7TheKnifemanReachesThePersonLeftAlone", 7,
     [](LossesTest& t) {
         // Fire held where the gunner stands: the guards who come are shot, the knifeman
         // walking down the pier out of sight is not.
         t.holdOn(2, "fireBtn");
     },
     "protected person killed", 120.0f},
    {"Level7ThePrisonerGetsOutWhileTheGunnerHoldsTheStern", 7,
     [](LossesTest& t) {
         // Up to the rail, which starts the break; fire held there until the knifeman coming
         // down the pier is gone, then back to the stern without firing, while the runaway
         // makes for the gate.
         t.hold(1, "joystick", {40, 80}, 5.0f);
         t.holdOn(2, "fireBtn");
         t.runUntilGone("knifeman", 40.0f);
         t.lift(2);
         t.hold(1, "joystick", {-40, -80}, 4.5f);
     },
     "prisoner escaped", 60.0f},
    {"Level6NeverFiringLosesTheGunPosition", 6, [](LossesTest&) {}, "vehicle destroyed", 200.0f},
    {"Level8IdleAtTheStartRunsOutOfTime", 8, [](LossesTest&) {}, "time up", 370.0f},
};

INSTANTIATE_TEST_SUITE_P(EveryFailurePath, LossesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LossCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace tw::test
