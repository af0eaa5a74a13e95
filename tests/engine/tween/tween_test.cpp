/*
 * Steps tweens through a simulated clock and checks where objects stand, when completion calls
 * come and what is written to stderr. A test starts a move, turn or scale from a table of keys or
 * a typed request, runs frames, then reads the transform. Frames last a quarter of a second, so a
 * one-second leg ends on the fourth and the expected values are simple fractions. Finish counts
 * completion calls, and framesUntilDone measures a tween's length in frames.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

// Quarter-second frames keep the fractions of a leg exact.
constexpr float kQuarter = 0.25f;

class TweenTest : public RuntimeTest {
protected:
    // Sets the length of a frame. 0.25 is exact in binary, so four steps add up to 1.0 without
    // rounding and a tween ends on the frame the arithmetic says.
    TweenTest() : RuntimeTest(kQuarter) {}

    // Frames until the object has no tween left, at most `limit`.
    int framesUntilDone(GameObject& object, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (Tween::count(object) == 0) return n;
        }
        // No expected count is negative, so a tween that outlives the limit fails the caller's
        // comparison instead of hanging the test.
        return -1;
    }
};

// Counts the completion calls it gets by name.
struct Finish : Behaviour {
    int moves = 0;
    int others = 0;
    void manageTween() { ++moves; }
    void hidetags() { ++others; }
    // The strings listed here are what oncomplete is matched against, so they must agree with the
    // names used in the tables below.
    TW_NAMED_OPERATIONS(Finish, {"manageTween", &Finish::manageTween},
                        {"hidetags", &Finish::hidetags})
};

// A completion its target does not list would do nothing when the tween ends: the tween's
// start stops the program instead, so the test that starts it fails.
TEST_F(TweenTest, ACompletionNameTheTargetDoesNotListStopsTheProgramAtTheStart) {
    // The threadsafe style starts the test binary afresh for a death check and runs this test
    // again up to that statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject& car = scene().create("car");
    car.addComponent<Finish>();
    GameObject& tags = scene().create("tags");
    // The statement runs in a child process, so the car in this process gets no tween from it. The
    // count of 1 at the end relies on that.
    EXPECT_DEATH(Tween::moveTo(car, {{"x", 1.0f}, {"oncomplete", "manageTwen"}}),
                 "oncomplete names an operation its target does not list");
    // The car lists manageTween but the tags object does not: with a completion target given, the
    // name is looked up there and not on the tweened object.
    EXPECT_DEATH(Tween::moveTo(
                     car, {{"x", 1.0f}, {"oncomplete", "manageTween"}, {"oncompletetarget", tags}}),
                 "oncomplete names an operation its target does not list");
    Tween::moveTo(car, {{"x", 1.0f}, {"oncomplete", "manageTween"}});  // listed: starts
    EXPECT_EQ(Tween::count(car), 1);
}

TEST_F(TweenTest, LinearMoveReachesItsTargetAndCallsItsCompletionOnce) {
    GameObject& car = scene().create("car");
    car.transform().setPosition({0.0f, 7.0f, 1.0f});
    Finish& own = car.addComponent<Finish>();
    Finish& other = scene().create("tags").addComponent<Finish>();

    Tween::moveTo(
        car, {{"x", 10.0f}, {"time", 1.0f}, {"easetype", "linear"}, {"oncomplete", "manageTween"}});
    // Whole numbers serve as well as floats. Scale starts at 1, so z is 1 + (3 - 1) * 0.5 = 2 at
    // the halfway check.
    Tween::scaleTo(car, {{"z", 3},
                         {"time", 1},
                         {"oncomplete", "hidetags"},
                         {"oncompletetarget", other.gameObject()}});
    frames(2);
    expectNear(car.transform().position(), {5.0f, 7.0f, 1.0f});  // y and z keep their values
    expectNear(car.transform().localScale(), {1.0f, 1.0f, 2.0f});
    EXPECT_EQ(own.moves + other.others, 0);

    frames(2);
    expectNear(car.transform().position(), {10.0f, 7.0f, 1.0f});
    EXPECT_EQ(own.moves, 1);
    EXPECT_EQ(other.others, 1);  // on the completion target, not on the tweened object
    EXPECT_EQ(own.others, 0);
    // Two more seconds would show a completion that is called again.
    frames(8);
    EXPECT_EQ(own.moves, 1);
    EXPECT_EQ(Tween::count(car), 0);
}

// The two types differ at the end of a leg: after one second PingPong stands on its target, 10,
// and then runs back, while Loop has already returned to the start and reads 0.
TEST_F(TweenTest, PingPongGoesThereAndBackForEverAndLoopStartsOver) {
    const struct {
        LoopType loop;
        float x[10];  // after each pair of quarter frames... one value per half second
    } cases[] = {
        {LoopType::PingPong, {5, 10, 5, 0, 5, 10, 5, 0, 5, 10}},
        {LoopType::Loop, {5, 0, 5, 0, 5, 0, 5, 0, 5, 0}},
    };
    for (const auto& c : cases) {
        GameObject& raft = scene().create("raft");
        Finish& finish = raft.addComponent<Finish>();
        Tween::moveTo(
            raft,
            {{"x", 10.0f}, {"time", 1.0f}, {"looptype", c.loop}, {"oncomplete", "manageTween"}});
        for (float expected : c.x) {
            frames(2);
            EXPECT_NEAR(raft.transform().position().x, expected, 1e-4f);
        }
        EXPECT_EQ(finish.moves, 0);  // looping tweens never complete
        destroy(raft);
    }
}

TEST_F(TweenTest, SpeedGivesTheDurationFromTheDistance) {
    struct Case {
        const char* name;
        void (*start)(GameObject&);
        int frames;
    };
    const Case cases[] = {
        {"move 5 units at 5 per second",
         [](GameObject& g) {
             // The distance is the straight line through both axes: the square root of 3 * 3 + 4 *
             // 4 is 5, so 5 / 5 is one second, or 4 frames.
             Tween::moveTo(g, {{"x", 3}, {"z", 4}, {"speed", 5}});
         },
         4},
        {"scale by 2 at 1 per second",
         [](GameObject& g) {
             // From the starting scale of 1 to 3 is 2 units: two seconds, or 8 frames.
             Tween::scaleTo(g, {{"y", 3.0f}, {"speed", 1.0f}});
         },
         8},
        {"1080 degrees at 45 per second",
         [](GameObject& g) {
             // The angle counts in full: 1080 / 45 is 24 seconds, or 96 frames. Taken modulo 360,
             // the turn would have no length at all.
             Tween::rotateTo(g, {{"z", -1080}, {"speed", 45}});
         },
         96},
        {"speed wins over time",
         [](GameObject& g) {
             // 2 / 4 is half a second, or 2 frames; the time of 9 seconds would have given 36.
             Tween::moveTo(g, {{"x", 2}, {"time", 9}, {"speed", 4}});
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& prop = scene().create("prop");
        c.start(prop);
        EXPECT_EQ(framesUntilDone(prop, 200), c.frames);
    }
}

// Three whole turns end where they began, so a turn by the shortest way would not move. The angle
// is interpolated as a plain number and reads back within one turn: -90 as 270, -540 as 180. The y
// angle, which the table does not name, stays at 30.
TEST_F(TweenTest, RotateToTurnsTheEulerAnglesNumerically) {
    GameObject& heli = scene().create("heliCam");
    heli.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    Tween::rotateTo(heli, {{"z", -1080}, {"time", 3}, {"easetype", EaseType::Linear}});
    frames(1);  // a twelfth: -90 degrees
    expectNear(heli.transform().eulerAngles(), {0.0f, 30.0f, 270.0f});
    frames(5);  // half: -540
    expectNear(heli.transform().eulerAngles(), {0.0f, 30.0f, 180.0f});
    frames(6);
    expectNear(heli.transform().eulerAngles(), {0.0f, 30.0f, 0.0f});
}

// The three tables ask for the same tween. Keys and names differ in case, and values in type: a
// string or an enum, an int or a float.
TEST_F(TweenTest, KeysAndNamesMatchWithoutRegardToCase) {
    const TweenArgs spellings[] = {
        {{"x", 4.0f},
         {"time", 1.0f},
         {"islocal", true},
         {"looptype", "pingpong"},
         {"easetype", "linear"}},
        {{"X", 4.0f},
         {"TIME", 1.0f},
         {"isLocal", true},
         {"loopType", "pingPong"},
         {"easeType", "Linear"}},
        {{"x", 4},
         {"Time", 1},
         {"ISLOCAL", true},
         {"LoopType", LoopType::PingPong},
         {"EASETYPE", "LINEAR"}},
    };
    for (const TweenArgs& args : spellings) {
        GameObject& dock = scene().create("dock");
        // The parent's offset would expose a lost islocal: a world target of 4 would put the boat
        // at local x = -96.
        dock.transform().setPosition({100.0f, 0.0f, 0.0f});
        GameObject& boat = scene().create({.name = "boat", .parent = &dock});
        Tween::moveTo(boat, args);
        frames(4);
        expectNear(boat.transform().localPosition(), {4.0f, 0.0f, 0.0f});
        frames(4);
        expectNear(boat.transform().localPosition(), {0.0f, 0.0f, 0.0f});
        destroy(dock);
    }
}

// The same x of 12 means two places under a dock at 10: the world tween ends at world 12, the
// local one at 10 + 12 = 22.
TEST_F(TweenTest, WorldOrLocalPosition) {
    GameObject& dock = scene().create("dock");
    dock.transform().setPosition({10.0f, 0.0f, 0.0f});
    GameObject& world = scene().create({.name = "world", .parent = &dock});
    GameObject& local = scene().create({.name = "local", .parent = &dock});
    Tween::moveTo(world, {{"x", 12.0f}, {"time", 0.5f}});
    Tween::moveTo(local, {{"x", 12.0f}, {"time", 0.5f}, {"islocal", true}});
    frames(2);
    EXPECT_NEAR(world.transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(local.transform().position().x, 22.0f, 1e-4f);
}

// Reads, when its move ends, how far the mast has turned.
struct Lookout : Behaviour {
    // Must be set before the move ends, since the completion call reads through it without a
    // check.
    Transform* mast = nullptr;
    float seen = -1;
    void manageTween() { seen = mast->localEulerAngles().y; }
    TW_NAMED_OPERATIONS(Lookout, {"manageTween", &Lookout::manageTween})
};

// Both pairs start the turn before the move that depends on it; the expected values need the turn
// to be applied first within a frame.
TEST_F(TweenTest, TweensLaterInTheFrameSeeTheTurnsOfEarlierOnes) {
    // A turning parent, then a child moved in world space: the child's target is reached in
    // the parent's pose of this frame.
    GameObject& raft = scene().create("raft");
    GameObject& flag = scene().create({.name = "flag", .parent = &raft});
    flag.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    Tween::rotateTo(raft, {{"y", 90.0f}, {"time", 1.0f}});
    // In the fourth frame the raft goes from 67.5 to 90 degrees. Had the flag been placed in the
    // pose before that step, the step would have carried it away from x = 3.
    Tween::moveTo(flag, {{"x", 3.0f}, {"y", 0.0f}, {"z", 0.0f}, {"time", 1.0f}});

    // A turning mast, then a move whose completion call reads the mast's angle.
    GameObject& mast = scene().create("mast");
    GameObject& boat = scene().create("boat");
    Lookout& lookout = boat.addComponent<Lookout>();
    lookout.mast = &mast.transform();
    Tween::rotateTo(mast, {{"y", 60.0f}, {"time", 2.0f}});
    // The move ends in the fourth frame, when the mast has turned 60 * 1 / 2 = 30 degrees. Read
    // before the mast's step of that frame, the angle would be 22.5.
    Tween::moveTo(boat, {{"x", 1.0f}, {"time", 1.0f}, {"oncomplete", "manageTween"}});

    frames(4);
    expectNear(flag.transform().position(), {3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(raft.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(lookout.seen, 30.0f, 1e-3f);  // half of the mast's two seconds
}

// The second move takes over at x = 5 and has 10 units to go in a fresh second, so two frames
// later it is at 0. The replaced move's completion is dropped with it.
TEST_F(TweenTest, NewTweenOfTheSameKindReplacesTheRunningOne) {
    GameObject& car = scene().create("car");
    Finish& finish = car.addComponent<Finish>();
    Tween::moveTo(car, {{"x", 10.0f}, {"time", 1.0f}, {"oncomplete", "manageTween"}});
    Tween::rotateTo(car, {{"y", 90.0f}, {"time", 1.0f}});
    frames(2);
    Tween::moveTo(car, {{"x", -5.0f}, {"time", 1.0f}});
    frames(2);
    EXPECT_NEAR(car.transform().position().x, 0.0f, 1e-4f);      // from 5 towards -5
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1e-3f);  // another kind runs on
    frames(4);
    EXPECT_NEAR(car.transform().position().x, -5.0f, 1e-4f);
    EXPECT_EQ(finish.moves, 0);

    // Restarted with the same table every frame, a tilt still arrives in its second.
    GameObject& boat = scene().create("armyBoat");
    // If a restart began a fresh second from the current angle, each frame would cover a quarter
    // of the rest and the tilt would stand at 8 * (1 - 0.75^4), about 5.5 degrees. Arriving at 8
    // means that repeating the running request keeps its progress.
    for (int i = 0; i < 4; ++i) {
        Tween::rotateTo(boat, {{"x", 8}, {"time", 1}, {"islocal", true}, {"easetype", "linear"}});
        frames(1);
    }
    EXPECT_NEAR(boat.transform().localEulerAngles().x, 8.0f, 1e-3f);
}

TEST_F(TweenTest, DelayWaitsInScaledTimeAndTimeScaleZeroFreezes) {
    GameObject& prop = scene().create("prop");
    Tween::moveTo(prop, {{"y", 4.0f}, {"time", 1.0f}, {"delay", 0.5f}});
    frames(2);
    EXPECT_EQ(prop.transform().position().y, 0.0f);
    // The delay has just run out, but frozen frames must not count towards the move: three of them
    // would otherwise bring y to 3.
    runtime_.time().setTimeScale(0);
    frames(3);
    EXPECT_EQ(prop.transform().position().y, 0.0f);
    runtime_.time().setTimeScale(1);
    frames(2);
    EXPECT_NEAR(prop.transform().position().y, 2.0f, 1e-4f);
    runtime_.time().setTimeScale(0);
    frames(10);
    EXPECT_NEAR(prop.transform().position().y, 2.0f, 1e-4f);
    runtime_.time().setTimeScale(1);
    frames(2);
    EXPECT_NEAR(prop.transform().position().y, 4.0f, 1e-4f);
}

// Destroying the object and switching it off both end its tween without a completion call, a
// warning or an entry left in the tween system.
TEST_F(TweenTest, TweenGoesQuietlyWithItsObject) {
    GameObject& wreck = scene().create("wreck");
    GameObject& hidden = scene().create("hidden");
    Finish& target = scene().create("target").addComponent<Finish>();
    Tween::moveTo(
        wreck,
        {{"x", 10.0f}, {"oncomplete", "manageTween"}, {"oncompletetarget", target.gameObject()}});
    Tween::moveTo(
        hidden,
        {{"x", 10.0f}, {"oncomplete", "manageTween"}, {"oncompletetarget", target.gameObject()}});
    frames(1);
    destroy(wreck);
    hidden.setActive(false);
    ::testing::internal::CaptureStderr();
    // Two seconds run past the end of the default one-second move, so a surviving tween would have
    // called its completion by now.
    frames(8);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(target.moves, 0);
    EXPECT_EQ(runtime_.system<TweenSystem>().size(), 0u);
    hidden.setActive(true);
    frames(4);
    EXPECT_NEAR(hidden.transform().position().x, 2.5f, 1e-4f);  // it does not come back
}

TEST_F(TweenTest, UnknownKeysAndWrongValuesWarnAndAreIgnored) {
    GameObject& prop = scene().create("prop");
    ::testing::internal::CaptureStderr();
    // Only x is usable. Each other pair is dropped with its own warning, in table order, and the
    // move still starts. An int is no bool here, so 1 does not count as true for islocal.
    Tween::moveTo(prop, {{"x", 2.0f},
                         {"colour", "red"},
                         {"time", "fast"},
                         {"islocal", 1},
                         {"looptype", "sideways"},
                         {"speed", -3.0f}});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "tidewatch: warning: moveTo on 'prop': \"colour\" is not a tween key; ignored\n"
              "tidewatch: warning: moveTo on 'prop': \"time\" needs a number, not a string; "
              "ignored\n"
              "tidewatch: warning: moveTo on 'prop': \"islocal\" needs a bool; ignored\n"
              "tidewatch: warning: moveTo on 'prop': \"looptype\" needs a loop type; ignored\n"
              "tidewatch: warning: moveTo on 'prop': \"speed\" needs a number above 0; "
              "ignored\n");
    EXPECT_EQ(framesUntilDone(prop, 10), 4);  // the default second, once
    EXPECT_NEAR(prop.transform().position().x, 2.0f, 1e-4f);
}

// The typed request is what the tables are read into: the same tween either way.
TEST_F(TweenTest, TypedRequestMovesAsItsTableDoes) {
    struct Case {
        const char* name;
        TweenRequest typed;
        void (*table)(GameObject&, GameObject& target);
        int completions;  // in the 3 s watched
    };
    const Case cases[] = {
        {"local move with a delay and a completion on another object",
         {.kind = TweenKind::Move,
          .x = 4.0f,
          .z = -2.0f,
          .time = 1.0f,
          .delay = 0.5f,
          .isLocal = true,
          .onComplete = "hidetags"},
         [](GameObject& g, GameObject& target) {
             Tween::moveTo(g, {{"x", 4},
                               {"z", -2},
                               {"time", 1},
                               {"delay", 0.5f},
                               {"islocal", true},
                               {"oncomplete", "hidetags"},
                               {"oncompletetarget", target}});
         },
         1},
        {"ping-pong turn at a speed",
         {.kind = TweenKind::Rotate,
          .y = 90.0f,
          .speed = 180.0f,
          .ease = EaseType::EaseInOutQuad,
          .loop = LoopType::PingPong},
         [](GameObject& g, GameObject&) {
             // 90 / 180 is half a second per leg, so six legs pass in the time watched and the
             // tween is still running at the end.
             Tween::rotateTo(g, {{"y", 90},
                                 {"speed", 180},
                                 {"easetype", "easeInOutQuad"},
                                 {"looptype", "pingPong"}});
         },
         0},
        {"scale",
         {.kind = TweenKind::Scale, .y = 3.0f, .time = 0.75f},
         [](GameObject& g, GameObject&) {
             Tween::scaleTo(g, {{"y", 3}, {"time", 0.75f}});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& typed = scene().create("typed");
        GameObject& table = scene().create("table");
        Finish& typedDone = scene().create("typedDone").addComponent<Finish>();
        Finish& tableDone = scene().create("tableDone").addComponent<Finish>();
        TweenRequest request = c.typed;
        // The completion target is filled in here because its object does not exist when the cases
        // are built.
        if (!request.onComplete.empty())
            request.completeTarget = Ref<GameObject>(typedDone.gameObject());
        Tween::start(typed, request);
        c.table(table, tableDone.gameObject());
        for (int i = 0; i < 12; ++i) {
            // Comparing after each frame catches a difference in delay or ease that the end
            // positions would hide.
            frames(1);
            expectNear(typed.transform().localPosition(), table.transform().localPosition());
            expectNear(typed.transform().localEulerAngles(), table.transform().localEulerAngles());
            expectNear(typed.transform().localScale(), table.transform().localScale());
        }
        EXPECT_EQ(typedDone.others, c.completions);
        EXPECT_EQ(tableDone.others, c.completions);
        EXPECT_EQ(Tween::count(typed), Tween::count(table));
        for (GameObject* g : {&typed, &table, &typedDone.gameObject(), &tableDone.gameObject()})
            destroy(*g);
        frames(1);
    }
}

TEST_F(TweenTest, TypedValuesOutOfRangeWarnAndKeepTheirDefaults) {
    GameObject& prop = scene().create("prop");
    prop.transform().setPosition({0, 5, 0});
    ::testing::internal::CaptureStderr();
    // Of the numbers, x alone is usable; the others count as not given. A NaN leaves its axis
    // alone, and a speed of 0, by which the distance would be divided, does not reach the
    // duration.
    Tween::start(prop, {.kind = TweenKind::Move,
                        .x = 2.0f,
                        .y = std::nanf(""),
                        .time = -1.0f,
                        .speed = 0.0f,
                        .delay = -2.0f});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("moveTo on 'prop': y nan is not a finite number"), std::string::npos) << err;
    EXPECT_NE(err.find("time -1.000000 needs a number, 0 or more"), std::string::npos) << err;
    EXPECT_NE(err.find("speed 0.000000 needs a number above 0"), std::string::npos) << err;
    EXPECT_NE(err.find("delay -2.000000 needs a number, 0 or more"), std::string::npos) << err;
    EXPECT_EQ(framesUntilDone(prop, 10), 4);             // the default second, at once
    expectNear(prop.transform().position(), {2, 5, 0});  // y keeps its value
}

}  // namespace
}  // namespace tw::test
