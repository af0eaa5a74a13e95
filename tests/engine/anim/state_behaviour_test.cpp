/*
 * Checks when an animator calls the behaviours attached to its states and sub-state machines, and
 * in which order. Small controllers are built with a behaviour factory, parameters are set between
 * quarter-second frames, and the resulting journal or counters are compared with an exact trace.
 * Setting a parameter calls nothing by itself; the next running frame evaluates it. The first
 * frame only enters the starting state, so the expected counts begin from there.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/name_hash.h"

namespace tw::test {
namespace {

class StateBehaviourTest : public AnimTest {};

// A soldier that runs until "down" is set, then lies down until it is cleared.
std::shared_ptr<const AnimatorController> layDownController(BehaviourFactory onLayDown) {
    // run is added first and is the state a new animator starts in. Neither transition has an exit
    // time, so it is taken in the first running frame that finds its condition met, however far
    // the loop has played.
    AnimatorControllerBuilder b;
    b.addBool("down");
    AnimatorNode run = b.addState({.name = "run", .length = 1.0f, .loop = true});
    AnimatorNode layDown = b.addState({.name = "layDown", .length = 2.0f, .loop = true});
    b.addTransition(run, layDown).whenBool("down", true);
    b.addTransition(layDown, run).whenBool("down", false);
    b.addBehaviour(layDown, std::move(onLayDown));
    return b.build();
}

TEST_F(StateBehaviourTest, EnterOnceUpdateWhileThereExitOnceWhenLeaving) {
    auto journal = std::make_shared<Journal>();
    Animator& a = character(layDownController(JournalBehaviour::factory(journal, "lay")));
    frames(2);
    EXPECT_TRUE(journal->empty());

    a.setBool("down", true);
    frames(1);
    EXPECT_EQ(*journal, Journal{"lay enter layDown"});
    frames(3);
    a.setBool("down", false);
    frames(2);
    // The frame that enters writes no update and neither does the frame that leaves, so the three
    // frames between them give exactly three updates. The last frame is spent in run, which has no
    // behaviour.
    EXPECT_EQ(*journal, (Journal{"lay enter layDown", "lay update layDown", "lay update layDown",
                                 "lay update layDown", "lay exit layDown"}));
    EXPECT_EQ(current(a), "run");
}

// Stops its character's legs while it lies down, as an enemy's AI hook would.
struct Legs : Behaviour {
    bool moving = true;
};

class StopLegs : public StateMachineBehaviour {
public:
    // Legs must be on the object before the frame that enters layDown, since the component is used
    // without a null check.
    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int layer) override {
        EXPECT_EQ(layer, 0);
        // The animator already reports the state being entered.
        if (animator.getCurrentAnimatorStateInfo(0).isName("layDown"))
            animator.gameObject().getComponent<Legs>()->moving = false;
    }
    void onStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    int updates = 0;
};

TEST_F(StateBehaviourTest, EachAnimatorHasItsOwnInstancesThatReachItsObject) {
    int made = 0;
    std::vector<StopLegs*> instances;
    // The factory runs once for each animator and hands over ownership, so the raw pointers kept
    // here stay valid only while the two animators live.
    auto controller = layDownController([&] {
        ++made;
        auto b = std::make_unique<StopLegs>();
        instances.push_back(b.get());
        return b;
    });
    Animator& first = character(controller, "first");
    Animator& second = character(controller, "second");
    Legs& firstLegs = first.gameObject().addComponent<Legs>();
    Legs& secondLegs = second.gameObject().addComponent<Legs>();
    // Both instances exist before any frame has run, made as each animator was added, so
    // instances[0] belongs to first and instances[1] to second.
    ASSERT_EQ(made, 2);

    first.setBool("down", true);
    frames(4);
    EXPECT_FALSE(firstLegs.moving);
    EXPECT_TRUE(secondLegs.moving);
    EXPECT_EQ(instances[0]->updates, 2);  // the frame after entering, and the one after that
    EXPECT_EQ(instances[1]->updates, 0);
}

// Sets "idle" to 0, 1, 0, ... each time the idle machine is entered, like a random idle pick.
class PickIdle : public StateMachineBehaviour {
public:
    void onStateMachineEnter(Animator& animator, int pathHash) override {
        EXPECT_EQ(pathHash, animatorNameHash("Base Layer.Idles"));
        // Runs before pick looks at its transitions, so the value set here decides this visit's
        // idle. The counter survives leaving the machine: the first entry gives 0, the second 1,
        // the third 0 again.
        animator.setInteger("idle", next_++ % 2);
    }

private:
    int next_ = 0;
};

// Idles: "pick" leads to idle0 or idle1 by "idle"; each idle plays once and leaves through
// the exit, which re-enters Idles unless "run" is set.
std::shared_ptr<const AnimatorController> idleController(std::shared_ptr<Journal> journal) {
    AnimatorControllerBuilder b;
    b.addInteger("idle");
    b.addBool("run");
    AnimatorNode idles = b.addStateMachine("Idles");
    AnimatorNode run = b.addState({.name = "run", .length = 1.0f, .loop = true});
    AnimatorNode pick = b.addState({.name = "pick"}, idles);
    AnimatorNode idle0 = b.addState({.name = "idle0", .length = 1.0f}, idles);
    AnimatorNode idle1 = b.addState({.name = "idle1", .length = 1.0f}, idles);
    b.addTransition(pick, idle0).whenInteger("idle", AnimatorCompare::Equals, 0);
    b.addTransition(pick, idle1).whenInteger("idle", AnimatorCompare::Equals, 1);
    // Exit times are normalized: 1.0 of a 1 second idle is four quarter-second frames after
    // entering it.
    b.addTransition(idle0, AnimatorNode::exit()).exitTime(1.0f);
    b.addTransition(idle1, AnimatorNode::exit()).exitTime(1.0f);
    b.addTransition(idles, run).whenBool("run", true);
    b.addTransition(run, idles).whenBool("run", false);
    b.addBehaviour(idles, JournalBehaviour::factory(journal, "m"));
    b.addBehaviour<PickIdle>(idles);
    b.addBehaviour(idle1, JournalBehaviour::factory(journal, "s"));
    return b.build();
}

TEST_F(StateBehaviourTest, SubStateMachineBehavioursGetTheCallsOfTheStatesInside) {
    auto journal = std::make_shared<Journal>();
    Animator& a = character(idleController(journal));
    // Frame 1 enters the machine and pick, frame 2 moves to idle0, frames 3 to 5 update it at
    // 0.25, 0.5 and 0.75, frame 6 reaches 1.0 and re-enters, and frame 7 moves to idle1. There the
    // state's own behaviour is called before the machine's.
    frames(7);  // enter Idles, pick idle0, play it, leave through the exit, re-enter, idle1
    EXPECT_EQ(*journal, (Journal{"m machine", "m enter pick", "m exit pick", "m enter idle0",
                                 "m update idle0", "m update idle0", "m update idle0",
                                 "m exit idle0", "m machine", "m enter pick", "m exit pick",
                                 "s enter idle1", "m enter idle1"}));
    const AnimatorStateInfo info = a.getCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.fullPath, "Base Layer.Idles.idle1");
    EXPECT_TRUE(info.isName("idle1"));
    EXPECT_TRUE(info.isName("Base Layer.Idles.idle1"));
    EXPECT_FALSE(info.isName("Idles"));

    // With "run" set, the machine's own exit transition leads out instead of back in.
    a.setBool("run", true);
    journal->clear();
    // idle1 was entered at time 0 in the last frame, so the fourth frame brings it to its exit
    // time.
    frames(4);
    EXPECT_EQ(current(a), "run");
    EXPECT_EQ(count(*journal, "m machine"), 0);
    EXPECT_EQ(journal->back(), "m exit idle1");
}

TEST_F(StateBehaviourTest, DisabledAnimatorCallsNothingAndResumesWhereItWas) {
    auto journal = std::make_shared<Journal>();
    Animator& a = character(layDownController(JournalBehaviour::factory(journal, "lay")));
    a.setBool("down", true);
    frames(3);  // enter run, enter layDown, one update
    ASSERT_EQ(journal->size(), 2u);
    // One quarter second into a 2 second state, so 0.125.
    const float before = a.getCurrentAnimatorStateInfo(0).normalizedTime;

    a.setEnabled(false);
    // The parameter is stored while the animator is disabled, but the transition waits for the
    // first frame after it is enabled again.
    a.setBool("down", false);
    frames(5);
    EXPECT_EQ(journal->size(), 2u);
    EXPECT_EQ(a.getCurrentAnimatorStateInfo(0).normalizedTime, before);

    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(journal->back(), "lay exit layDown");
}

TEST_F(StateBehaviourTest, AtTimeScaleZeroUpdatesRunButTimeAndTransitionsStandStill) {
    auto journal = std::make_shared<Journal>();
    Animator& a = character(layDownController(JournalBehaviour::factory(journal, "lay")));
    a.setBool("down", true);
    frames(2);
    // layDown was entered in the frame just before, so its time is still exactly 0 when the clock
    // stops.
    runtime_.time().setTimeScale(0);
    a.setBool("down", false);
    frames(3);
    EXPECT_EQ(count(*journal, "lay update layDown"), 3);
    EXPECT_EQ(current(a), "layDown");
    EXPECT_EQ(a.getCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    runtime_.time().setTimeScale(1);
    // "down" has stayed false since the pause, so the first frame with moving time takes the
    // transition at once.
    frames(1);
    EXPECT_EQ(current(a), "run");
}

}  // namespace
}  // namespace tw::test
