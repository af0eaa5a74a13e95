/*
 * Collects a controller's description in pending lists, then turns it into flat arrays linked by
 * index when build() runs. Nodes, behaviour slots and transitions are known by their position in
 * those lists. Structure is checked as it is added, while parameter names in conditions wait for
 * build(). The parameters are copied first because conditions look them up, and machines are
 * resolved before states because state paths extend machine paths. Transitions, conditions and
 * behaviour calls are stored as runs, each a first index and a count, so a run must be written
 * without anything else landing in the same array.
 */
#include "engine/anim/animator_controller_builder.h"

#include "engine/anim/name_hash.h"
#include "engine/base/assert.h"

namespace tw {

namespace {

// Deep enough for any character; the animator keeps fixed arrays of this size.
constexpr int kMaxMachineDepth = 8;

// IsTrue and IsFalse cannot come out of here, which lets resolveTransition tell a bool condition
// from a numeric one by its mode.
AnimatorConditionMode modeOf(AnimatorCompare compare) {
    switch (compare) {
        case AnimatorCompare::Greater:
            return AnimatorConditionMode::Greater;
        case AnimatorCompare::Less:
            return AnimatorConditionMode::Less;
        case AnimatorCompare::Equals:
            return AnimatorConditionMode::Equals;
        case AnimatorCompare::NotEquals:
            return AnimatorConditionMode::NotEquals;
    }
    // Reached only for a value outside the four enumerators, such as one made by a cast. With no
    // default label above, a compiler can still warn when a new enumerator has no case.
    return AnimatorConditionMode::Equals;
}

}  // namespace

// --- Transition conditions.

AnimatorTransitionBuilder& AnimatorTransitionBuilder::whenBool(std::string_view parameter,
                                                               bool value) {
    // Both wants flags stay false, so build() expects a Bool parameter. Conditions pile up: a
    // second call adds one and replaces nothing. The transition is looked up by index on each call
    // because a stored pointer would dangle once addTransition grows the vector.
    builder_.transitions_[static_cast<std::size_t>(index_)].conditions.push_back(
        {std::string(parameter),
         value ? AnimatorConditionMode::IsTrue : AnimatorConditionMode::IsFalse});
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::whenTrigger(std::string_view parameter) {
    AnimatorControllerBuilder::PendingCondition c{std::string(parameter),
                                                  AnimatorConditionMode::IsTrue};
    // The mode is the same IsTrue that whenBool(name, true) uses; this flag alone makes
    // resolveTransition ask for a Trigger instead of a Bool.
    c.wantsTrigger = true;
    builder_.transitions_[static_cast<std::size_t>(index_)].conditions.push_back(std::move(c));
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::whenInteger(std::string_view parameter,
                                                                  AnimatorCompare compare,
                                                                  int value) {
    AnimatorControllerBuilder::PendingCondition c{std::string(parameter), modeOf(compare)};
    // A compare mode with neither wants flag set is what marks an integer condition for
    // resolveTransition.
    c.intThreshold = value;
    builder_.transitions_[static_cast<std::size_t>(index_)].conditions.push_back(std::move(c));
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::whenFloat(std::string_view parameter,
                                                                AnimatorCompare compare,
                                                                float value) {
    AnimatorControllerBuilder::PendingCondition c{std::string(parameter), modeOf(compare)};
    c.floatThreshold = value;
    // The compare modes serve integers and floats alike, so this flag records which parameter type
    // build() must find.
    c.wantsFloat = true;
    builder_.transitions_[static_cast<std::size_t>(index_)].conditions.push_back(std::move(c));
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::exitTime(float normalizedTime) {
    auto& t = builder_.transitions_[static_cast<std::size_t>(index_)];
    TW_ASSERT(t.from.kind() == AnimatorNode::Kind::State,
              "only a transition from a state can have an exit time");
    TW_ASSERT(normalizedTime >= 0.0f, "an exit time is a normalized time, 0 or more");
    // A separate flag is needed because 0 is a valid exit time and cannot stand for "none".
    // Calling this again replaces the time, unlike conditions, which add up.
    t.hasExitTime = true;
    t.exitTime = normalizedTime;
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::canTransitionToSelf(bool allowed) {
    builder_.transitions_[static_cast<std::size_t>(index_)].canTransitionToSelf = allowed;
    return *this;
}

// --- Structure.

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string layerName)
    : layerName_(std::move(layerName)) {
    // The root must be index 0: root() returns that index, and the checks and walks over machines
    // treat it specially. Its machine field keeps the default -1, which ends the upward walk in
    // resolveStates.
    PendingNode root;
    root.name = layerName_;
    machines_.push_back(std::move(root));
}

void AnimatorControllerBuilder::addParameter(std::string name, AnimatorParameterType type, float f,
                                             int i) {
    const int hash = animatorNameHash(name);
    for (const auto& p : parameters_) {
        TW_ASSERT(p.name != name, "animator parameter names must be unique");
        // Different names can hash to the same number, and a lookup by hash could not tell such
        // parameters apart, so the hash must be unique as well as the name.
        TW_ASSERT(p.hash != hash, "two animator parameter names share a hash; rename one");
    }
    // The name is moved away here, which is why it was hashed and compared first. Callers pass 0
    // for whichever of f and i their type does not use.
    parameters_.push_back({std::move(name), hash, type, f, i});
}

void AnimatorControllerBuilder::addFloat(std::string name, float defaultValue) {
    addParameter(std::move(name), AnimatorParameterType::Float, defaultValue, 0);
}

void AnimatorControllerBuilder::addInteger(std::string name, int defaultValue) {
    addParameter(std::move(name), AnimatorParameterType::Int, 0, defaultValue);
}

void AnimatorControllerBuilder::addBool(std::string name, bool defaultValue) {
    addParameter(std::move(name), AnimatorParameterType::Bool, 0, defaultValue ? 1 : 0);
}

void AnimatorControllerBuilder::addTrigger(std::string name) {
    addParameter(std::move(name), AnimatorParameterType::Trigger, 0, 0);
}

// A node is only a kind and an index, so this tests kind and range. Callers must pass nodes that
// this same builder made.
void AnimatorControllerBuilder::checkMachine(AnimatorNode node) const {
    TW_ASSERT(node.kind() == AnimatorNode::Kind::StateMachine && node.index() >= 0 &&
                  node.index() < static_cast<int>(machines_.size()),
              "expected a state machine of this builder");
}

AnimatorNode AnimatorControllerBuilder::addState(const AnimatorStateDef& def,
                                                 AnimatorNode stateMachine) {
    checkMachine(stateMachine);
    TW_ASSERT(!def.name.empty(), "an animator state needs a name");
    TW_ASSERT(def.length > 0.0f, "an animator state's length must be above 0 seconds");
    // Only states of the same machine are compared. "idle" may exist in the root and again in a
    // machine "combat", since "Base Layer.idle" and "Base Layer.combat.idle" still differ.
    for (const auto& s : states_) {
        TW_ASSERT(s.machine != stateMachine.index() || s.name != def.name,
                  "state names must be unique within their state machine");
    }
    PendingNode node;
    node.name = def.name;
    node.machine = stateMachine.index();
    node.state = def;
    states_.push_back(std::move(node));
    // States are not removed or reordered, so this index is also the state's index in the built
    // controller.
    AnimatorNode made{AnimatorNode::Kind::State, static_cast<int>(states_.size()) - 1};
    auto& machine = machines_[static_cast<std::size_t>(stateMachine.index())];
    // Only an empty default is filled, so a choice made with setDefault survives later additions.
    if (machine.defaultNode.kind() == AnimatorNode::Kind::None) machine.defaultNode = made;
    return made;
}

AnimatorNode AnimatorControllerBuilder::addStateMachine(std::string name, AnimatorNode parent) {
    checkMachine(parent);
    TW_ASSERT(!name.empty(), "a state machine needs a name");
    int depth = 1;
    // Counts the new machine and its ancestors, leaving out the root. Directly in the root the
    // depth is 1; inside machine 2, which lies in machine 1, which lies in the root, m goes 2, 1,
    // 0 and the depth is 3.
    for (int m = parent.index(); m > 0; m = machines_[static_cast<std::size_t>(m)].machine)
        ++depth;
    TW_ASSERT(depth <= kMaxMachineDepth, "state machines nest at most 8 deep");
    PendingNode node;
    node.name = std::move(name);
    node.machine = parent.index();
    machines_.push_back(std::move(node));
    AnimatorNode made{AnimatorNode::Kind::StateMachine, static_cast<int>(machines_.size()) - 1};
    // Fetched after the push_back, which may move the elements and leave an earlier reference
    // dangling.
    auto& p = machines_[static_cast<std::size_t>(parent.index())];
    if (p.defaultNode.kind() == AnimatorNode::Kind::None) p.defaultNode = made;
    return made;
}

void AnimatorControllerBuilder::setDefault(AnimatorNode stateMachine, AnimatorNode node) {
    checkMachine(stateMachine);
    const bool isState = node.kind() == AnimatorNode::Kind::State && node.index() >= 0 &&
                         node.index() < static_cast<int>(states_.size());
    // Index 0 is refused because the root lies in no machine and so cannot be the default of one.
    const bool isMachine = node.kind() == AnimatorNode::Kind::StateMachine && node.index() > 0 &&
                           node.index() < static_cast<int>(machines_.size());
    TW_ASSERT(isState || isMachine, "a default is a state or a state machine");
    const int holder = isState ? states_[static_cast<std::size_t>(node.index())].machine
                               : machines_[static_cast<std::size_t>(node.index())].machine;
    // A default therefore leads exactly one level down, which build() relies on when it follows
    // defaults to a state.
    TW_ASSERT(holder == stateMachine.index(), "a default lies directly in its state machine");
    machines_[static_cast<std::size_t>(stateMachine.index())].defaultNode = node;
}

AnimatorTransitionBuilder AnimatorControllerBuilder::addTransition(AnimatorNode from,
                                                                   AnimatorNode to) {
    using Kind = AnimatorNode::Kind;
    TW_ASSERT(from.kind() == Kind::State || from.kind() == Kind::AnyState ||
                  from.kind() == Kind::StateMachine,
              "a transition starts at a state, any state or a state machine");
    TW_ASSERT(from.kind() != Kind::StateMachine || from.index() > 0,
              "the root state machine has no exit transitions of its own");
    TW_ASSERT(
        to.kind() == Kind::State || to.kind() == Kind::StateMachine || to.kind() == Kind::Exit,
        "a transition leads to a state, a state machine or the exit");
    // anyState() carries index -1 and names no machine whose exit could be taken.
    TW_ASSERT(from.kind() != Kind::AnyState || to.kind() != Kind::Exit,
              "an any-state transition cannot lead to the exit");
    PendingTransition t;
    t.from = from;
    t.to = to;
    transitions_.push_back(std::move(t));
    // The helper keeps a reference to this builder and an index, so it stays usable while more
    // transitions are added but must not outlive the builder.
    return AnimatorTransitionBuilder(*this, static_cast<int>(transitions_.size()) - 1);
}

void AnimatorControllerBuilder::addBehaviour(AnimatorNode node, BehaviourFactory factory) {
    TW_ASSERT(factory != nullptr, "a behaviour needs a factory");
    factories_.push_back(std::move(factory));
    // The slot is the factory's position, and it holds in the controller too because build()
    // copies the list unchanged.
    const int slot = static_cast<int>(factories_.size()) - 1;
    if (node.kind() == AnimatorNode::Kind::State) {
        TW_ASSERT(node.index() >= 0 && node.index() < static_cast<int>(states_.size()),
                  "expected a state of this builder");
        states_[static_cast<std::size_t>(node.index())].behaviours.push_back(slot);
    } else {
        // Every kind but State comes here, so anyState(), exit() and a default-made node fail the
        // check.
        checkMachine(node);
        machines_[static_cast<std::size_t>(node.index())].behaviours.push_back(slot);
    }
}

// --- Resolving.

AnimatorController::Transition AnimatorControllerBuilder::resolveTransition(
    AnimatorController& c, const PendingTransition& p) const {
    using Kind = AnimatorNode::Kind;
    using NodeKind = AnimatorController::NodeKind;
    AnimatorController::Transition t;
    t.destinationKind = p.to.kind() == Kind::State          ? NodeKind::State
                        : p.to.kind() == Kind::StateMachine ? NodeKind::StateMachine
                                                            : NodeKind::Exit;
    // This is -1 for the exit, so destinationKind must be tested before the value is used as an
    // index.
    t.destination = p.to.index();
    t.hasExitTime = p.hasExitTime;
    t.exitTime = p.exitTime;
    t.canTransitionToSelf = p.canTransitionToSelf;
    // Read before the loop appends. If c already holds 5 conditions and this transition has 2, it
    // gets first 5 and count 2, covering entries 5 and 6.
    t.firstCondition = static_cast<int>(c.conditions_.size());
    t.conditionCount = static_cast<int>(p.conditions.size());
    for (const PendingCondition& pc : p.conditions) {
        // Names are looked up only now, so a condition may be written before its parameter is
        // added.
        const int index = c.findParameter(pc.parameter);
        TW_ASSERT(index >= 0, "a transition condition names a parameter that is not there");
        const auto type = c.parameters_[static_cast<std::size_t>(index)].type;
        const bool boolMode =
            pc.mode == AnimatorConditionMode::IsTrue || pc.mode == AnimatorConditionMode::IsFalse;
        // Triggers must be tested first: their mode is IsTrue, so the boolMode branch would
        // otherwise claim them and demand a Bool.
        if (pc.wantsTrigger) {
            TW_ASSERT(type == AnimatorParameterType::Trigger, "whenTrigger needs a trigger");
        } else if (boolMode) {
            TW_ASSERT(type == AnimatorParameterType::Bool, "whenBool needs a bool parameter");
        } else if (pc.wantsFloat) {
            TW_ASSERT(type == AnimatorParameterType::Float, "whenFloat needs a float");
        } else {
            TW_ASSERT(type == AnimatorParameterType::Int, "whenInteger needs an integer");
        }
        c.conditions_.push_back({index, pc.mode, type, pc.floatThreshold, pc.intThreshold});
    }
    return t;
}

int AnimatorControllerBuilder::resolveTransitionsFrom(AnimatorController& c,
                                                      AnimatorNode::Kind kind, int index) const {
    // resolveTransition appends conditions but no transitions, so the matches below form one
    // unbroken run starting here.
    const int first = static_cast<int>(c.transitions_.size());
    for (const PendingTransition& t : transitions_) {
        if (t.from.kind() == kind && t.from.index() == index)
            c.transitions_.push_back(resolveTransition(c, t));
    }
    return static_cast<int>(c.transitions_.size()) - first;
}

void AnimatorControllerBuilder::resolveMachines(AnimatorController& c) const {
    using Kind = AnimatorNode::Kind;
    using NodeKind = AnimatorController::NodeKind;
    // A parent always precedes its children, since a machine is made inside one that exists.
    for (std::size_t i = 0; i < machines_.size(); ++i) {
        const PendingNode& p = machines_[i];
        // The first node added becomes the default, so None means the machine is empty. A default
        // that is itself a machine gets the same check on its own turn.
        TW_ASSERT(p.defaultNode.kind() != Kind::None, "every state machine needs a state");
        AnimatorController::Machine m;
        m.name = p.name;
        m.parent = p.machine;
        // Extends the parent's finished path: "Base Layer", then "Base Layer.combat", then "Base
        // Layer.combat.melee". The root is handled apart because its parent index is -1.
        m.fullPath = i == 0
                         ? p.name
                         : c.machines_[static_cast<std::size_t>(p.machine)].fullPath + "." + p.name;
        m.pathHash = animatorNameHash(m.fullPath);
        m.defaultKind =
            p.defaultNode.kind() == Kind::State ? NodeKind::State : NodeKind::StateMachine;
        m.defaultIndex = p.defaultNode.index();
        m.firstBehaviour = static_cast<int>(c.behaviourCalls_.size());
        m.behaviourCount = static_cast<int>(p.behaviours.size());
        c.behaviourCalls_.insert(c.behaviourCalls_.end(), p.behaviours.begin(), p.behaviours.end());
        // Must be taken before the next call appends this machine's exit transitions, or the run
        // would start past them.
        m.firstExitTransition = static_cast<int>(c.transitions_.size());
        m.exitTransitionCount = resolveTransitionsFrom(c, Kind::StateMachine, static_cast<int>(i));
        c.machines_.push_back(std::move(m));
    }
}

void AnimatorControllerBuilder::resolveStates(AnimatorController& c) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const PendingNode& p = states_[i];
        AnimatorController::State s;
        s.name = p.name;
        s.fullPath = c.machines_[static_cast<std::size_t>(p.machine)].fullPath + "." + p.name;
        s.nameHash = animatorNameHash(s.name);
        s.fullPathHash = animatorNameHash(s.fullPath);
        s.length = p.state.length;
        s.loop = p.state.loop;
        s.machine = p.machine;
        s.firstTransition = static_cast<int>(c.transitions_.size());
        s.transitionCount =
            resolveTransitionsFrom(c, AnimatorNode::Kind::State, static_cast<int>(i));
        // The state's own behaviours, then those of each machine around it, innermost first.
        s.firstBehaviour = static_cast<int>(c.behaviourCalls_.size());
        c.behaviourCalls_.insert(c.behaviourCalls_.end(), p.behaviours.begin(), p.behaviours.end());
        // Walks up until the root's parent, -1. A state with slot 2, in a machine with slot 1,
        // under a root with slot 0, gets the run 2, 1, 0. Slots of a machine are repeated for each
        // state inside it, so a state's calls can be read as one run.
        for (int m = p.machine; m >= 0; m = machines_[static_cast<std::size_t>(m)].machine) {
            const auto& own = machines_[static_cast<std::size_t>(m)].behaviours;
            c.behaviourCalls_.insert(c.behaviourCalls_.end(), own.begin(), own.end());
        }
        s.behaviourCount = static_cast<int>(c.behaviourCalls_.size()) - s.firstBehaviour;
        c.states_.push_back(std::move(s));
    }
    // The infos point into the names, so they are filled once the states stay where they are.
    for (AnimatorController::State& s : c.states_) {
        // A short string may keep its characters inside the string object, so an info filled
        // before the push_back above could point at storage that has since moved.
        s.info.name = s.name;
        s.info.fullPath = s.fullPath;
        s.info.nameHash = s.nameHash;
        s.info.fullPathHash = s.fullPathHash;
        s.info.length = s.length;
        s.info.loop = s.loop;
    }
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build() const {
    TW_ASSERT(!states_.empty(), "an animator controller needs at least one state");
    auto c = std::make_shared<AnimatorController>();
    // Copied because build() is const and may be called again; later additions to the builder do
    // not reach a controller already made.
    c->parameters_ = parameters_;
    c->factories_ = factories_;
    // Machines first: states take their paths from them. Transitions are laid out as the
    // controller reads them: each machine's exits, each state's own, then the any-state ones.
    resolveMachines(*c);
    resolveStates(*c);
    // These transitions get a list of their own, but their conditions still go to the end of the
    // shared condition array.
    for (const PendingTransition& t : transitions_) {
        if (t.from.kind() == AnimatorNode::Kind::AnyState)
            c->anyState_.push_back(resolveTransition(*c, t));
    }
    // Follow the defaults down from the root to the first state.
    const AnimatorController::Machine* m = &c->machines_[0];
    // If the root defaults to machine 2 and machine 2 to state 5, m moves to machine 2, the loop
    // stops and the start state is 5. A nested machine has a higher index than its parent, so the
    // walk cannot circle.
    while (m->defaultKind == AnimatorController::NodeKind::StateMachine)
        m = &c->machines_[static_cast<std::size_t>(m->defaultIndex)];
    c->defaultState_ = m->defaultIndex;
    return c;
}

}  // namespace tw
