// AnimatorControllerBuilder: makes an AnimatorController in code.
//
//   AnimatorControllerBuilder b;
//   b.addBool("run");
//   b.addTrigger("death");
//   AnimatorNode idle = b.addState({.name = "idle", .length = 2.0f, .loop = true});
//   AnimatorNode run = b.addState({.name = "run", .length = 0.8f, .loop = true});
//   AnimatorNode dead = b.addState({.name = "death", .length = 1.5f});
//   b.addTransition(idle, run).whenBool("run", true);
//   b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
//   b.addBehaviour<statechecker2>(run);
//   std::shared_ptr<const AnimatorController> controller = b.build();
//
// The first node added to a state machine is its default; setDefault changes it. Names and
// conditions are checked by build(): a condition on a missing parameter, or one that does not
// fit the parameter's type, is a programmer's mistake and asserts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"

namespace tw {

// A state, a sub-state machine, "any state" or the exit of a state machine, as a source or a
// destination of transitions.
class AnimatorNode {
public:
    enum class Kind : std::uint8_t {
        None = 0,
        State = 1,
        StateMachine = 2,
        AnyState = 3,
        Exit = 4
    };

    AnimatorNode() = default;
    // Source of transitions that may fire from whatever state is current.
    static AnimatorNode anyState() { return {Kind::AnyState, -1}; }
    // Destination that leaves the state machine holding the source (see addTransition).
    static AnimatorNode exit() { return {Kind::Exit, -1}; }

    Kind kind() const { return kind_; }
    int index() const { return index_; }

private:
    friend class AnimatorControllerBuilder;
    AnimatorNode(Kind kind, int index) : kind_(kind), index_(index) {}
    Kind kind_ = Kind::None;
    int index_ = -1;
};

struct AnimatorStateDef {
    std::string name;   // unique within its state machine
    float length = 1;   // seconds of one play at speed 1; above 0
    bool loop = false;  // a looping state's exit times below 1 come round on every play
};

enum class AnimatorCompare : std::uint8_t { Greater = 0, Less = 1, Equals = 2, NotEquals = 3 };

class AnimatorControllerBuilder;

// Adds conditions to one transition; all of them (and the exit time, when set) must hold.
class AnimatorTransitionBuilder {
public:
    AnimatorTransitionBuilder& whenBool(std::string_view parameter, bool value);
    // The trigger is consumed when this transition fires.
    AnimatorTransitionBuilder& whenTrigger(std::string_view parameter);
    AnimatorTransitionBuilder& whenInteger(std::string_view parameter, AnimatorCompare compare,
                                           int value);
    AnimatorTransitionBuilder& whenFloat(std::string_view parameter, AnimatorCompare compare,
                                         float value);
    // Fires only once the source state's normalized time reaches `normalizedTime` (for a
    // looping state and a time below 1: each time a play passes that point). States only.
    AnimatorTransitionBuilder& exitTime(float normalizedTime);
    // An any-state transition skips the state it leads to unless this is set.
    AnimatorTransitionBuilder& canTransitionToSelf(bool allowed = true);

private:
    friend class AnimatorControllerBuilder;
    AnimatorTransitionBuilder(AnimatorControllerBuilder& builder, int index)
        : builder_(builder), index_(index) {}
    AnimatorControllerBuilder& builder_;
    int index_;
};

class AnimatorControllerBuilder {
public:
    // `layerName` heads every full path ("Base Layer.run").
    explicit AnimatorControllerBuilder(std::string layerName = "Base Layer");

    // --- Parameters; names are unique across all four kinds.
    void addFloat(std::string name, float defaultValue = 0);
    void addInteger(std::string name, int defaultValue = 0);
    void addBool(std::string name, bool defaultValue = false);
    void addTrigger(std::string name);

    // --- Structure.
    // The layer's top state machine.
    AnimatorNode root() const { return {AnimatorNode::Kind::StateMachine, 0}; }
    AnimatorNode addState(const AnimatorStateDef& def) { return addState(def, root()); }
    AnimatorNode addState(const AnimatorStateDef& def, AnimatorNode stateMachine);
    AnimatorNode addStateMachine(std::string name) {
        return addStateMachine(std::move(name), root());
    }
    AnimatorNode addStateMachine(std::string name, AnimatorNode parent);
    // The node (a state or machine directly inside `stateMachine`) entered when a transition
    // leads to the machine.
    void setDefault(AnimatorNode stateMachine, AnimatorNode node);

    // --- Transitions, evaluated once per animator update: any-state ones first, then the
    // current state's, each list in the order added; the first that holds fires at once.
    //   from a state:          to a state, a state machine (its default) or exit()
    //   from anyState():       to a state or a state machine
    //   from a state machine:  taken when a state inside it leads to exit(); to a state, a
    //                          machine, or exit() (which leaves the parent machine too)
    // Leaving a machine when none of its own transitions holds enters the parent's default;
    // leaving the root enters the root's default.
    AnimatorTransitionBuilder addTransition(AnimatorNode from, AnimatorNode to);

    // --- Behaviours, on a state or a state machine; every animator makes its own instance.
    void addBehaviour(AnimatorNode node, BehaviourFactory factory);
    template <class T>
    void addBehaviour(AnimatorNode node) {
        addBehaviour(node, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }

    // Checks and resolves everything into a controller; the builder may be reused.
    std::shared_ptr<const AnimatorController> build() const;

private:
    friend class AnimatorTransitionBuilder;

    struct PendingCondition {
        std::string parameter;
        AnimatorConditionMode mode;
        float floatThreshold = 0;
        int intThreshold = 0;
        bool wantsFloat = false;  // compared with a float threshold
        bool wantsTrigger = false;
    };
    struct PendingTransition {
        AnimatorNode from;
        AnimatorNode to;
        std::vector<PendingCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 0;
        bool canTransitionToSelf = false;
    };
    struct PendingNode {
        std::string name;
        int machine = -1;  // the machine it lies in; -1 for the root
        AnimatorStateDef state;
        AnimatorNode defaultNode;     // machines only
        std::vector<int> behaviours;  // factory indices
    };

    void checkMachine(AnimatorNode node) const;
    void addParameter(std::string name, AnimatorParameterType type, float f, int i);

    // --- Resolving into `c`, in build's order. A transition's conditions go to the end of
    // c's condition list; resolveTransitionsFrom appends those leaving the node `kind`
    // `index`, in the order added, and returns how many.
    AnimatorController::Transition resolveTransition(AnimatorController& c,
                                                     const PendingTransition& p) const;
    int resolveTransitionsFrom(AnimatorController& c, AnimatorNode::Kind kind, int index) const;
    void resolveMachines(AnimatorController& c) const;
    void resolveStates(AnimatorController& c) const;

    std::string layerName_;
    std::vector<AnimatorController::Parameter> parameters_;
    std::vector<PendingNode> states_;
    std::vector<PendingNode> machines_;
    std::vector<PendingTransition> transitions_;
    std::vector<BehaviourFactory> factories_;
};

}  // namespace tw
