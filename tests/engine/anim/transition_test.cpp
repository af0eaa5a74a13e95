/*
 * Drives animators frame by frame and checks when they leave one state for another. A builder
 * collects parameters, states and transitions, build() makes a controller of them, and character()
 * gives an animator that runs it. Parameters set between calls to frames() are judged at the next
 * update. The first update enters the state that was added first, and later ones each play a
 * quarter of a second, so a frame count is one entry plus the quarters played.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "anim_fixture.h"

namespace tw::test {
namespace {

class TransitionTest : public AnimTest {};

TEST_F(TransitionTest, ConditionsOnEachKindOfParameter) {
    AnimatorControllerBuilder b;
    b.addBool("armed");
    b.addInteger("ammo", 5);
    b.addFloat("speed");
    AnimatorNode idle = b.addState({.name = "idle", .loop = true});
    // Transitions are tried in the order they are added, so this one outranks the five below when
    // several hold.
    b.addTransition(idle, b.addState({.name = "aim"})).whenBool("armed", true);
    // ammo starts at 5, which is neither below 1, equal to 99 nor above 99, so the integer
    // transitions wait until a case changes it.
    b.addTransition(idle, b.addState({.name = "reload"}))
        .whenInteger("ammo", AnimatorCompare::Less, 1);
    b.addTransition(idle, b.addState({.name = "cheer"}))
        .whenInteger("ammo", AnimatorCompare::Equals, 99);
    b.addTransition(idle, b.addState({.name = "hoard"}))
        .whenInteger("ammo", AnimatorCompare::Greater, 99);
    // Greater and Less are strict: 0.6 passes the 0.5 threshold, while 0.5 itself stays in idle.
    b.addTransition(idle, b.addState({.name = "run"}))
        .whenFloat("speed", AnimatorCompare::Greater, 0.5f);
    b.addTransition(idle, b.addState({.name = "back"}))
        .whenFloat("speed", AnimatorCompare::Less, -0.5f);
    auto controller = b.build();

    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "idle"},
        {"bool true", [](Animator& a) { a.setBool("armed", true); }, "aim"},
        {"int below", [](Animator& a) { a.setInteger("ammo", 0); }, "reload"},
        {"int equal", [](Animator& a) { a.setInteger("ammo", 99); }, "cheer"},
        {"int above", [](Animator& a) { a.setInteger("ammo", 100); }, "hoard"},
        {"float above", [](Animator& a) { a.setFloat("speed", 0.6f); }, "run"},
        {"float at the threshold", [](Animator& a) { a.setFloat("speed", 0.5f); }, "idle"},
        {"float below", [](Animator& a) { a.setFloat("speed", -0.6f); }, "back"},
        {"first listed wins",
         [](Animator& a) {
             // speed is set before armed, yet aim wins over run: the order of listing decides, not
             // the order of the setters.
             a.setFloat("speed", 1.0f);
             a.setBool("armed", true);
         },
         "aim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& a = character(controller);
        c.set(a);
        frames(2);  // enter idle, then one update that evaluates the transitions
        EXPECT_EQ(current(a), c.expected);
        destroy(a.gameObject());
    }
}

TEST_F(TransitionTest, TriggerIsConsumedByTheTransitionItFires) {
    AnimatorControllerBuilder b;
    b.addTrigger("hit");
    AnimatorNode idle = b.addState({.name = "idle", .loop = true});
    AnimatorNode flinch = b.addState({.name = "flinch", .length = 0.5f});
    b.addTransition(idle, flinch).whenTrigger("hit");
    b.addTransition(flinch, idle).exitTime(1.0f);
    Animator& a = character(b.build());
    frames(1);

    a.setTrigger("hit");
    frames(1);
    EXPECT_EQ(current(a), "flinch");
    EXPECT_FALSE(a.getBool("hit"));

    // Set while no transition tests it, it waits for one that does.
    a.setTrigger("hit");
    // The second frame reaches normalized time 1.0 and returns to idle. That update goes no
    // further, so the trigger is still up and fires on the frame after.
    frames(2);  // flinch plays its half second
    EXPECT_EQ(current(a), "idle");
    EXPECT_TRUE(a.getBool("hit"));
    frames(1);
    EXPECT_EQ(current(a), "flinch");
    EXPECT_FALSE(a.getBool("hit"));

    // Two frames end flinch again. A trigger withdrawn before an update sees it must leave no
    // trace.
    frames(2);
    a.setTrigger("hit");
    a.resetTrigger("hit");
    frames(1);
    EXPECT_EQ(current(a), "idle");
}

TEST_F(TransitionTest, ExitTimeWaitsForTheStateToPlayThatFar) {
    AnimatorControllerBuilder b;
    b.addBool("ready");
    AnimatorNode once = b.addState({.name = "once", .length = 1.0f});
    AnimatorNode wave = b.addState({.name = "wave", .length = 1.0f, .loop = true});
    AnimatorNode done = b.addState({.name = "done"});
    b.addTransition(once, wave).exitTime(1.0f);
    // The time mark and the bool must both hold. In a looping state an exit time below 1 comes
    // round in each play, here at 0.5 and then 1.5.
    b.addTransition(wave, done).exitTime(0.5f).whenBool("ready", true);
    Animator& a = character(b.build());

    frames(4);  // enter, then 0.25, 0.5, 0.75
    EXPECT_EQ(current(a), "once");
    EXPECT_FLOAT_EQ(a.getCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    frames(1);
    EXPECT_EQ(current(a), "wave");

    // The looping wave passes 0.5 before "ready" is set; it goes at the next play's 0.5.
    frames(3);
    // wave stands at 0.75 here, so the mark of this play has gone by and setting the bool does not
    // release it at once.
    a.setBool("ready", true);
    frames(2);  // 1.0, 1.25
    EXPECT_EQ(current(a), "wave");
    frames(1);  // 1.5
    EXPECT_EQ(current(a), "done");
}

TEST_F(TransitionTest, SpeedScalesNormalizedTime) {
    AnimatorControllerBuilder b;
    b.addState({.name = "walk", .length = 2.0f, .loop = true});
    auto controller = b.build();
    const struct {
        float speed;
        // One second of a two-second clip is 0.5 at normal speed and 1.0 at double speed. The 1.0
        // also shows that a looping state's time is not wrapped to 0 when a play ends.
        float expected;
    } cases[] = {{1.0f, 0.5f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Animator& a = character(controller);
        a.setSpeed(c.speed);
        frames(5);  // enter, then four quarters: one second
        EXPECT_FLOAT_EQ(a.getCurrentAnimatorStateInfo(0).normalizedTime, c.expected);
        destroy(a.gameObject());
    }
}

TEST_F(TransitionTest, AnyStateReachesEveryStateButDoesNotReenterItsOwn) {
    auto journal = std::make_shared<Journal>();
    AnimatorControllerBuilder b;
    b.addBool("dead");
    AnimatorNode idle = b.addState({.name = "idle", .loop = true});
    AnimatorNode patrol = b.addStateMachine("Patrol");
    AnimatorNode walk = b.addState({.name = "walk", .loop = true}, patrol);
    AnimatorNode death = b.addState({.name = "death", .length = 2.0f});
    b.addTransition(idle, walk).exitTime(0.5f);
    b.addTransition(AnimatorNode::anyState(), death).whenBool("dead", true);
    b.addBehaviour(death, JournalBehaviour::factory(journal, "d"));
    Animator& a = character(b.build());

    // Enter idle, 0.25, then 0.5 takes the transition into the nested machine, whose name becomes
    // part of the full path.
    frames(3);
    ASSERT_EQ(a.getCurrentAnimatorStateInfo(0).fullPath, "Base Layer.Patrol.walk");
    a.setBool("dead", true);
    // dead stays true, so the any-state condition holds on all five frames. The first enters death
    // and the other four update it; re-entering would raise the enter count.
    frames(5);
    EXPECT_EQ(current(a), "death");
    EXPECT_EQ(count(*journal, "d enter death"), 1);
    EXPECT_EQ(count(*journal, "d update death"), 4);
}

// Raises "tired" from its update once the state has played a whole second.
struct TireAfterASecond : StateMachineBehaviour {
    void onStateUpdate(Animator& animator, const AnimatorStateInfo& state, int) override {
        // normalizedTime counts plays, not seconds. The two agree here because the state this is
        // attached to lasts one second.
        if (state.normalizedTime >= 1.0f) animator.setBool("tired", true);
    }
};

TEST_F(TransitionTest, ParameterSetByABehaviourIsSeenAtTheNextUpdate) {
    AnimatorControllerBuilder b;
    b.addBool("tired");
    AnimatorNode run = b.addState({.name = "run", .loop = true});
    b.addTransition(run, b.addState({.name = "rest"})).whenBool("tired", true);
    b.addBehaviour<TireAfterASecond>(run);
    Animator& a = character(b.build());

    frames(5);  // enter, then 0.25 .. 1.0: the last update sets "tired"
    // The bool is up but the state is unchanged: transitions were evaluated before the behaviour
    // ran, so its write waits for the next frame.
    EXPECT_EQ(current(a), "run");
    EXPECT_TRUE(a.getBool("tired"));
    frames(1);
    EXPECT_EQ(current(a), "rest");
}

TEST_F(TransitionTest, StateWithManyTransitionsTakesTheFirstThatHolds) {
    // More candidates than an animator keeps as bits; the same rules apply.
    constexpr int kWays = 40;
    AnimatorControllerBuilder b;
    // -1 matches none of the values 0 to 39, so the hub stays put until a way is chosen.
    b.addInteger("way", -1);
    b.addTrigger("back");
    AnimatorNode hub = b.addState({.name = "hub", .loop = true});
    for (int i = 0; i < kWays; ++i) {
        AnimatorNode to = b.addState({.name = "way" + std::to_string(i)});
        b.addTransition(hub, to).whenInteger("way", AnimatorCompare::Equals, i);
    }
    AnimatorNode last = b.addState({.name = "last"});
    // Added after the forty ways, so it is tried after them. An exit time above 1 counts whole
    // plays: 2.0 comes eight frames after entry.
    b.addTransition(hub, last).exitTime(2.0f);
    b.addTransition(AnimatorNode::anyState(), hub).whenTrigger("back");
    Animator& a = character(b.build());

    frames(2);
    EXPECT_EQ(current(a), "hub");
    a.setInteger("way", 37);
    frames(1);
    EXPECT_EQ(current(a), "way37");

    // way is put back first; left at 37, it would send the hub to way37 again on the frame after
    // the return.
    a.setInteger("way", -1);
    a.setTrigger("back");
    frames(1);
    EXPECT_EQ(current(a), "hub");
    EXPECT_FALSE(a.getBool("back"));
    frames(8);  // two plays of the hub
    EXPECT_EQ(current(a), "last");
}

TEST_F(TransitionTest, ManyParametersKeepTheirValuesAndDriveTransitions) {
    // Enough parameters that some are kept outside the animator's own storage.
    constexpr int kFlags = 20;
    AnimatorControllerBuilder b;
    for (int i = 0; i < kFlags; ++i)
        b.addInteger("count" + std::to_string(i), i);
    // Added after the twenty integers, so the transition below tests a parameter at the far end of
    // the list.
    b.addFloat("pace", 2.5f);
    AnimatorNode walk = b.addState({.name = "walk", .loop = true});
    b.addTransition(walk, b.addState({.name = "sprint"}))
        .whenFloat("pace", AnimatorCompare::Greater, 5.0f);
    Animator& a = character(b.build());

    for (int i = 0; i < kFlags; ++i)
        EXPECT_EQ(a.getInteger("count" + std::to_string(i)), i);
    EXPECT_FLOAT_EQ(a.getFloat("pace"), 2.5f);
    a.setInteger("count19", -4);
    EXPECT_EQ(a.getInteger("count19"), -4);
    EXPECT_EQ(a.getInteger("count18"), 18);

    frames(2);
    EXPECT_EQ(current(a), "walk");
    a.setFloat("pace", 6.0f);
    frames(1);
    EXPECT_EQ(current(a), "sprint");
}

TEST_F(TransitionTest, UnknownParametersWarnOnceAndDoNothing) {
    AnimatorControllerBuilder b;
    b.addBool("run", true);
    b.addTrigger("death");
    b.addState({.name = "idle"});
    Animator& a = character(b.build());

    ::testing::internal::CaptureStderr();
    // The captured text is compared whole, so a second line for the same unknown name would fail.
    a.setBool("walk", true);
    a.setBool("walk", true);
    EXPECT_EQ(a.getInteger("run"), 0);  // a bool, not an integer
    // death exists, but as a trigger, so a float write is refused and must not raise it.
    a.setFloat("death", 1.0f);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "tidewatch: warning: animator on 'soldier' has no bool parameter 'walk'\n"
              "tidewatch: warning: animator on 'soldier' has no integer parameter 'run'\n"
              "tidewatch: warning: animator on 'soldier' has no float parameter 'death'\n");
    EXPECT_TRUE(a.getBool("run"));
    EXPECT_FALSE(a.getBool("death"));
}

}  // namespace
}  // namespace tw::test
