// Animator state behaviours that tie a character's animation states to its movement. They
// act on components of the animator's own object (each animator has behaviours of its own,
// which remember the components they found) and keep no other state.
//
//   statechecker          on entering its state: the navigation agent and runAI start
//   statechecker2         on entering: "layDown"/"layDown1" stop the agent and switch enemyAI
//                         off, "run" switches them on at speed 2; on each update in "run" the
//                         same again
//   statechecker3         on each update in "run": the agent moves at speed 2
//   stateMachineBehavior  on entering its sub-state machine: the integer "idle" becomes a
//                         random idle variant, 0 to 4
//
// statechecker2 and statechecker3 read the animator's current state afresh, not the state
// the callback is about.
#pragma once

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/object.h"

namespace tw {

class NavMeshAgent;
class enemyAI;

class statechecker : public StateMachineBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

class statechecker2 : public StateMachineBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void onStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;

private:
    void runNow(Animator& animator);
    Ref<enemyAI> brain_;
    Ref<NavMeshAgent> agent_;
};

class statechecker3 : public StateMachineBehaviour {
public:
    void onStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;

private:
    Ref<NavMeshAgent> agent_;
};

class stateMachineBehavior : public StateMachineBehaviour {
public:
    static constexpr int kIdleVariants = 5;  // "idle" takes 0 .. kIdleVariants - 1

    void onStateMachineEnter(Animator& animator, int stateMachinePathHash) override;
    void onStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                      int /*layer*/) override {}
};

}  // namespace tw
