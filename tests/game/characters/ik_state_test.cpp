// IK goals and the chest turn on the humanoid rig, and the animator state hooks that start
// and stop movement, through the runtime's animator update and IK pass.
#include <gtest/gtest.h>

#include <set>

#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/enemy_ai.h"
#include "game/characters/ik_control.h"
#include "game/characters/run_ai.h"
#include "game/characters/state_checkers.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

// The smallest controller that keeps an animator playing: one looping state with no parameters or
// transitions, so no state change interferes with what the IK tests measure.
std::shared_ptr<const AnimatorController> standing() {
    AnimatorControllerBuilder b;
    b.addState({.name = "stand", .loop = true});
    return b.build();
}

class IKTest : public ObjectivesTest {
protected:
    // The constructor only stores the scene recipe; the objects are made when startMission runs
    // it. Until then control, right and left are empty, and because the lambda captures this,
    // spine is read at that moment and not when the fixture is built.
    IKTest() {
        extras = [this](Scene& s) {
            GameObject& c = make(s, "character", {0, 0, 0});
            c.addComponent<Animator>(
                AnimatorDef{.controller = standing(), .buildHumanoidRig = true});
            right = make(s, "rightTarget", {0.5f, 1.2f, 0.4f});
            // A 45 degree yaw gives the hand's rotation check something to prove, since an
            // unturned target could be matched by accident.
            right->transform().setEulerAngles({0, 45, 0});
            left = make(s, "leftTarget", {-0.5f, 1.3f, 0.4f});
            auto& ik = c.addComponent<IKControl>();
            ik.player = c;
            ik.ikActive = true;
            ik.IKPoints.rightHand = right;
            ik.IKPoints.leftHand = left;
            ik.rotateSpine = spine;
            control = ik;
            // The chest test works out its expected direction from this same position, so the two
            // must change together.
            if (spine) make(s, "myCube", {0, 1.4f, 10});
        };
    }
    Animator& animator() { return *control->getComponent<Animator>(); }
    Transform& bone(HumanBodyBones b) { return *animator().getBoneTransform(b); }

    bool spine = false;
    Ref<IKControl> control;
    Ref<GameObject> right, left;
};

TEST_F(IKTest, HandsFollowTheirTargetsWhileAllFourGoalsAreWeighted) {
    startMission(1);
    Animator& a = animator();
    // The feet carry full weight too although only the hands are given targets, so a weight of 1
    // alone does not mean that a limb is moved.
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand,
                              AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        EXPECT_EQ(a.getIKPositionWeight(goal), 1.0f);
        EXPECT_EQ(a.getIKRotationWeight(goal), 1.0f);
    }
    expectNear(bone(HumanBodyBones::RightHand).position(), right->transform().position());
    expectNear(bone(HumanBodyBones::LeftHand).position(), left->transform().position());
    EXPECT_LT(
        angleBetween(bone(HumanBodyBones::RightHand).rotation(), right->transform().rotation()),
        0.1f);
    // No targets for the feet: they stay where the rig put them.
    const HumanoidRig& rig = *control->getComponent<HumanoidRig>();
    // Compared in local space, so the check does not depend on where the character or the parent
    // bones are.
    expectNear(bone(HumanBodyBones::LeftFoot).localPosition(),
               rig.restLocalPosition(HumanBodyBones::LeftFoot));

    // The targets move: the hands follow in the next pass.
    right->transform().setPosition({0.7f, 1.0f, 0.2f});
    frames(1);
    expectNear(bone(HumanBodyBones::RightHand).position(), {0.7f, 1.0f, 0.2f});
}

TEST_F(IKTest, SwitchedOffTheRightHandLetsGoInTheNextPass) {
    startMission(1);
    control->ikActive = false;
    frames(1);
    // Losing the weight is not enough: the hand must also return to its rest pose below and not
    // stay frozen at the last target.
    EXPECT_EQ(animator().getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(animator().getIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
    const HumanoidRig& rig = *control->getComponent<HumanoidRig>();
    expectNear(bone(HumanBodyBones::RightHand).localPosition(),
               rig.restLocalPosition(HumanBodyBones::RightHand));
}

TEST_F(IKTest, ADisabledAnimatorGetsNoGoals) {
    startMission(1);
    animator().setEnabled(false);
    // The target moves far out of reach after the animator is off, so a hand that still followed
    // it would end up much closer than the 1 m limit allows.
    right->transform().setPosition({3, 3, 3});
    frames(2);
    EXPECT_GT(glm::length(bone(HumanBodyBones::RightHand).position() - Vec3(3, 3, 3)), 1.0f);
}

TEST_F(IKTest, TheChestTurnsTenDegreesPastTheAimObject) {
    // Must come before startMission, which reads the flag while building the scene.
    spine = true;
    startMission(1);
    EXPECT_EQ(control->offset, Vec3(10, 0, 0));
    const Transform& chest = bone(HumanBodyBones::Chest);
    const Vec3 toCube = Vec3(0, 1.4f, 10) - chest.position();
    const Quat looking = lookRotation(toCube);
    // Multiplying the offset on the right applies it in the frame of the look direction, as a
    // pitch about its own x axis. The next check gives 10 degrees for any axis or order, so this
    // one is what pins both down.
    EXPECT_LT(angleBetween(chest.rotation(), looking * quatFromEuler({10, 0, 0})), 0.05f);
    EXPECT_NEAR(angleBetween(chest.rotation(), looking), 10.0f, 0.05f);
}

// A character whose animator goes from "stand" to "layDown", "layDown1", "run" or "follow" on
// the integer "go", each state carrying the hooks.
class StateHookTest : public ObjectivesTest {
protected:
    // The integer "go" picks the state: 1 layDown, 2 layDown1, 3 run, 4 follow, and 0 leads back
    // to stand. Each is reached from any state, so tests can jump between them freely.
    StateHookTest() {
        extras = [this](Scene& s) {
            AnimatorControllerBuilder b;
            b.addInteger("go");
            b.addInteger("idle");
            AnimatorNode stand = b.addState({.name = "stand", .loop = true});
            const char* names[] = {"layDown", "layDown1", "run", "follow"};
            for (int i = 0; i < 4; ++i) {
                AnimatorNode n = b.addState({.name = names[i], .loop = true});
                b.addTransition(AnimatorNode::anyState(), n)
                    .whenInteger("go", AnimatorCompare::Equals, i + 1);
                // The first three states share this hook, so it has to tell lying down from
                // running; run also carries statechecker3, and follow has only statechecker.
                if (i < 3) b.addBehaviour<statechecker2>(n);
                if (i == 2) b.addBehaviour<statechecker3>(n);
                if (i == 3) b.addBehaviour<statechecker>(n);
            }
            b.addTransition(AnimatorNode::anyState(), stand)
                .whenInteger("go", AnimatorCompare::Equals, 0);
            GameObject& e = make(s, "soldier");
            e.addComponent<Animator>(b.build());
            agent = e.addComponent<NavMeshAgent>();
            brain = e.addComponent<enemyAI>();
            follower = e.addComponent<runAI>();
        };
    }
    // One frame is enough for the transition and the entry hooks, so callers check the results
    // straight after.
    void go(int state) {
        agent->getComponent<Animator>()->setInteger("go", state);
        frames(1);
    }
    Ref<NavMeshAgent> agent;
    Ref<enemyAI> brain;
    Ref<runAI> follower;
};

TEST_F(StateHookTest, LyingDownStopsTheEnemyAndRunningStartsItAtSpeedTwo) {
    startMission(1);
    for (int lying : {1, 2}) {
        go(lying);
        EXPECT_TRUE(agent->isStopped());
        EXPECT_FALSE(brain->enabled());
        go(3);
        EXPECT_FALSE(agent->isStopped());
        EXPECT_TRUE(brain->enabled());
        EXPECT_FLOAT_EQ(agent->speed(), 2.0f);
        // Back to stand, so the second round enters its states afresh.
        go(0);
    }
}

TEST_F(StateHookTest, WhileRunningTheAgentIsKeptMoving) {
    startMission(1);
    go(3);
    // All three values are set against what running needs while "go" stays at 3, so what puts them
    // right is the state's update and not a switch from another state.
    agent->setIsStopped(true);
    agent->setSpeed(5.0f);
    brain->setEnabled(false);
    frames(1);  // an update in "run"
    EXPECT_FALSE(agent->isStopped());
    EXPECT_FLOAT_EQ(agent->speed(), 2.0f);
    EXPECT_TRUE(brain->enabled());
}

TEST_F(StateHookTest, EnteringAFollowStateStartsTheAgentAndTheFollower) {
    startMission(1);
    // Both are switched off first, otherwise the checks would pass without the hook doing
    // anything.
    agent->setEnabled(false);
    follower->setEnabled(false);
    go(4);
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(follower->enabled());
}

TEST_F(ObjectivesTest, EnteringTheIdleMachineDrawsEachOfTheFiveVariantsAndNoOther) {
    Ref<Animator> animator;
    extras = [&](Scene& s) {
        AnimatorControllerBuilder b;
        // Starting at -1, outside the five variants, makes a missing draw show up in the set and
        // fail the comparison.
        b.addInteger("idle", -1);
        b.addTrigger("enter");
        b.addTrigger("leave");
        AnimatorNode stand = b.addState({.name = "stand", .loop = true});
        AnimatorNode idles = b.addStateMachine("Idles");
        AnimatorNode idle = b.addState({.name = "idle", .loop = true}, idles);
        b.addTransition(stand, idles).whenTrigger("enter");
        // Leaving through the exit ends the visit to the whole machine, so the next "enter" enters
        // it again and draws anew.
        b.addTransition(idle, AnimatorNode::exit()).whenTrigger("leave");
        b.addBehaviour<stateMachineBehavior>(idles);
        animator = make(s, "villager").addComponent<Animator>(b.build());
    };
    startMission(1);
    std::set<int> seen;
    // With even draws, the chance of missing a given variant in 200 rounds is 0.8 to the power
    // 200, practically zero.
    for (int i = 0; i < 200; ++i) {
        animator->setTrigger("enter");
        frames(1);
        seen.insert(animator->getInteger("idle"));
        animator->setTrigger("leave");
        frames(1);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace tw::test
