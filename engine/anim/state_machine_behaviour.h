// StateMachineBehaviour: game code attached to a state or a sub-state machine of an animator
// controller. Every animator makes its own instances (from the controller's factories), so a
// behaviour may keep per-character state. A behaviour on a sub-state machine also receives the
// state callbacks of every state inside it, at any depth.
//
// Calls, from the animator's update (after delayed calls, before the IK pass):
//   onStateMachineEnter  a transition led into the sub-state machine (through its default)
//   onStateEnter         once each time the state is entered
//   onStateUpdate        each animator update while in the state, except the one that entered it
//   onStateExit          once when the state is left
// When a transition fires, the state left gets onStateExit, then the machines entered get
// onStateMachineEnter, then the new state gets onStateEnter; the animator already reports the
// new state as current during all three.
#pragma once

namespace tw {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void onStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    virtual void onStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layerIndex*/) {}
    virtual void onStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layerIndex*/) {}
    // `stateMachinePathHash` is animatorNameHash of the machine's full path, "Base Layer.Idles".
    virtual void onStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

}  // namespace tw
