// AnimatorController: the parameters, states, sub-state machines, transitions and behaviour
// factories of one kind of character, made once with AnimatorControllerBuilder and shared,
// read-only, by every animator that plays it. Names are resolved to indices when it is built,
// so an animator's update works on integers only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_state_info.h"

namespace tw {

class StateMachineBehaviour;

enum class AnimatorParameterType : std::uint8_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// How a condition compares a parameter with its threshold.
enum class AnimatorConditionMode : std::uint8_t {
    IsTrue = 0,  // a bool that is true, or a trigger that is set
    IsFalse = 1,
    Greater = 2,
    Less = 3,
    Equals = 4,
    NotEquals = 5,
};

// Makes a fresh behaviour for one animator.
using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

class AnimatorController {
public:
    AnimatorController() = default;
    // The states' infos point into their own names, so a controller stays where it was made.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // --- What the animator reads. Indices refer to the arrays below.
    enum class NodeKind : std::uint8_t { State = 0, StateMachine = 1, Exit = 2 };

    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;  // also a bool's default, as 0 or 1
    };
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
        AnimatorParameterType type = AnimatorParameterType::Bool;  // of the parameter
        float floatThreshold = 0;
        int intThreshold = 0;
    };
    struct Transition {
        NodeKind destinationKind = NodeKind::State;
        int destination = 0;
        bool hasExitTime = false;
        float exitTime = 0;  // normalized time of the source state
        bool canTransitionToSelf = false;
        int firstCondition = 0;
        int conditionCount = 0;
    };
    struct State {
        std::string name;
        std::string fullPath;
        int nameHash = 0;
        int fullPathHash = 0;
        float length = 1;
        bool loop = false;
        int machine = 0;
        int firstTransition = 0;
        int transitionCount = 0;
        int firstBehaviour = 0;  // into behaviourCalls(): its own, then its machines', inner first
        int behaviourCount = 0;
        AnimatorStateInfo info;  // the fields above as reported, at normalized time 0
    };
    struct Machine {
        std::string name;
        std::string fullPath;
        int pathHash = 0;
        int parent = -1;  // -1 for the root
        NodeKind defaultKind = NodeKind::State;
        int defaultIndex = 0;
        int firstExitTransition = 0;  // taken when a state inside leaves through the exit
        int exitTransitionCount = 0;
        int firstBehaviour = 0;  // into behaviourCalls(): its own behaviours only
        int behaviourCount = 0;
    };

    std::span<const Parameter> parameters() const { return parameters_; }
    std::span<const State> states() const { return states_; }
    std::span<const Machine> machines() const { return machines_; }
    std::span<const Transition> transitions() const { return transitions_; }
    std::span<const Transition> anyStateTransitions() const { return anyState_; }
    std::span<const Condition> conditions() const { return conditions_; }
    // Behaviour slots in call order; an animator keeps one instance per slot.
    std::span<const int> behaviourCalls() const { return behaviourCalls_; }
    std::span<const BehaviourFactory> behaviourFactories() const { return factories_; }

    // Index of the parameter called `name`, or -1.
    int findParameter(std::string_view name) const;
    // Index of the state with this short name or full path, or -1.
    int findState(std::string_view name) const;
    // The state a fresh animator starts in: the root's default, followed down.
    int defaultState() const { return defaultState_; }
    // True when machine `inner` is `outer` or lies inside it.
    bool machineWithin(int inner, int outer) const;
    // True (once per name and type) when a warning about a missing parameter is due.
    bool firstUnknownUse(std::string_view name, AnimatorParameterType type) const;

private:
    friend class AnimatorControllerBuilder;

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Machine> machines_;
    std::vector<Transition> transitions_;
    std::vector<Transition> anyState_;
    std::vector<Condition> conditions_;
    std::vector<int> behaviourCalls_;
    std::vector<BehaviourFactory> factories_;
    int defaultState_ = 0;
    mutable std::vector<std::uint64_t> warned_;  // name hash and type of each warning given
};

}  // namespace tw
