/*
 * Runs an animator's state machine and poses its hands and feet. setController copies a
 * controller's default values and makes its behaviours; then each updateStates advances time, asks
 * chooseTransition for a candidate, and either lets fire change the state or calls the state's
 * updates. The controller is const and shared, so what changes during play lives in the animator.
 * Parameter setters, consumed triggers and state changes mark the cached condition results stale,
 * and chooseTransition refreshes them on its next run. The IK half works apart from this:
 * runIKPass collects goals, and solveIK applies them and records in movedBones_ which bones it
 * must later put back.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/anim/animator_system.h"
#include "engine/base/assert.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

using Controller = AnimatorController;

// Longest chain a single transition can walk: up through every exit, then down through every
// default (the builder limits nesting to 8).
constexpr int kMaxChain = 12;

enum BehaviourCall { kOnEnter = 0, kOnUpdate = 1, kOnExit = 2 };

const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// NaN counts as no weight: it would fail solveIK's <= 0 test and spread into the bone's pose.
float weight01(float w) {
    return std::isnan(w) ? 0.0f : clamp01(w);
}

// The table follows the order of AvatarIKGoal, whose values 0 to 3 index both this and goals_.
// Reordering one without the other would move the wrong limb.
HumanBodyBones boneOf(int goal) {
    static constexpr HumanBodyBones kBones[4] = {
        HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot, HumanBodyBones::LeftHand,
        HumanBodyBones::RightHand};
    return kBones[goal];
}

// Indices must not be negative here: -1 would wrap to a huge subscript.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

// The rig settings are only stored; awake builds the rig on the object.
Animator::Animator(const AnimatorDef& def)
    : speed_(def.speed), buildRig_(def.buildHumanoidRig), rigDef_(def.rig) {
    setController(def.controller);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

// systemIndex_ is tested first so that an animator not registered with the system needs no runtime
// at all, and the runtime itself may already be gone.
Animator::~Animator() {
    if (systemIndex_ >= 0 && Runtime::exists()) {
        if (auto* s = Runtime::current().findSystem<AnimatorSystem>()) s->remove(*this);
    }
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // Replacing the controller destroys the behaviours, one of which may be the caller while
    // updateStates is running them.
    TW_ASSERT(callbackDepth_ == 0, "setController cannot run inside the animator's own update");
    controller_ = std::move(controller);
    inlineValues_ = {};
    moreValues_.clear();
    behaviours_.clear();
    // From here to the null check the animator is put in its empty state, so a null controller
    // leaves no state, values or behaviours behind. The old state's behaviours get no exit call.
    state_ = -1;
    stateDef_ = nullptr;
    time_ = 0;
    entered_ = false;
    stateCallCount_ = 0;
    if (!controller_) return;
    const auto parameters = controller_->parameters();
    // The overflow must be sized before value() writes to it. With 10 parameters, 0 to 7 go inline
    // and moreValues_ holds 2, so parameter 9 is moreValues_[1].
    if (parameters.size() > kInlineValues) moreValues_.resize(parameters.size() - kInlineValues);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        value(static_cast<int>(i)) = {parameters[i].defaultFloat, parameters[i].defaultInt};
    for (const BehaviourFactory& make : controller_->behaviourFactories()) {
        behaviours_.push_back(make());
        TW_ASSERT(behaviours_.back() != nullptr, "a behaviour factory made nothing");
    }
    state_ = controller_->defaultState();
    // This comes after the behaviours are made, because it stores raw pointers to them. The enter
    // calls wait for the first updateStates.
    cacheStateCalls();
}

// Refreshes everything derived from state_, so it must run after each change of state_. stateDef_
// points into the controller, which controller_ keeps alive.
void Animator::cacheStateCalls() {
    stateDef_ = &controller_->states()[at(state_)];
    conditionsStale_ = true;
    const Controller::State& s = *stateDef_;
    // stateCalls_ has room for 2. A state with 3 behaviours gets the count -1, which sends callers
    // through the controller's tables instead.
    if (s.behaviourCount > kCachedCalls) {
        stateCallCount_ = -1;
        return;
    }
    // The state owns a range of behaviourCalls, and each entry there is a slot in behaviours_.
    for (int k = 0; k < s.behaviourCount; ++k)
        stateCalls_[at(k)] =
            behaviours_[at(controller_->behaviourCalls()[at(s.firstBehaviour + k)])].get();
    stateCallCount_ = s.behaviourCount;
}

// --- Parameters.

const Animator::Value* Animator::parameter(std::string_view name, AnimatorParameterType type,
                                           bool orTrigger) const {
    if (!controller_) return nullptr;
    const int i = controller_->findParameter(name);
    if (i >= 0) {
        // A name found with the wrong type falls through to the warning as if it were missing.
        // Only getBool passes orTrigger, so setBool on a trigger is refused.
        const auto found = controller_->parameters()[at(i)].type;
        if (found == type || (orTrigger && found == AnimatorParameterType::Trigger))
            return &value(i);
    }
    // firstUnknownUse decides whether to log, which keeps a lookup repeated every frame from
    // flooding the log.
    if (controller_->firstUnknownUse(name, type)) {
        log::warn("animator on '" + gameObject().name() + "' has no " + typeName(type) +
                  " parameter '" + std::string(name) + "'");
    }
    return nullptr;
}

Animator::Value* Animator::parameter(std::string_view name, AnimatorParameterType type,
                                     bool orTrigger) {
    // Setters write through the returned pointer, so the cached condition results are dropped
    // here, even if the lookup then fails. Code that writes through value() directly must set this
    // flag itself, as fire does.
    conditionsStale_ = true;
    return const_cast<Value*>(std::as_const(*this).parameter(name, type, orTrigger));
}

void Animator::setBool(std::string_view name, bool value) {
    if (Value* v = parameter(name, AnimatorParameterType::Bool)) v->i = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::Bool, true);
    return v && v->i != 0;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Value* v = parameter(name, AnimatorParameterType::Int)) v->i = value;
}

int Animator::getInteger(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Value* v = parameter(name, AnimatorParameterType::Float)) v->f = value;
}

float Animator::getFloat(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    // Triggers are stored in the same integer as bools, 1 for set, so the IsTrue test works on
    // both.
    if (Value* v = parameter(name, AnimatorParameterType::Trigger)) v->i = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (Value* v = parameter(name, AnimatorParameterType::Trigger)) v->i = 0;
}

// --- States.

bool Animator::conditionsHold(const Controller::Transition& t) const {
    const auto conditions =
        controller_->conditions().subspan(at(t.firstCondition), at(t.conditionCount));
    // All conditions must hold, so a transition without conditions passes and is held back by its
    // exit time alone.
    for (const Controller::Condition& c : conditions) {
        const Value& v = value(c.parameter);
        // The type picks which half of Value is compared. Float equality is exact, with no
        // tolerance.
        const bool isFloat = c.type == AnimatorParameterType::Float;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::IsTrue:
                holds = v.i != 0;
                break;
            case AnimatorConditionMode::IsFalse:
                holds = v.i == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = isFloat ? v.f > c.floatThreshold : v.i > c.intThreshold;
                break;
            case AnimatorConditionMode::Less:
                holds = isFloat ? v.f < c.floatThreshold : v.i < c.intThreshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = isFloat ? v.f == c.floatThreshold : v.i == c.intThreshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = isFloat ? v.f != c.floatThreshold : v.i != c.intThreshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

inline bool Animator::exitTimeReached(const Controller::Transition& t, float before) const {
    if (!t.hasExitTime) return true;
    const bool loop = stateDef_->loop;
    // Here the test stays true once the point is passed, so a condition that comes true later can
    // still fire. A looping state with exit time 2.5 holds from 2.5 plays onward.
    if (!loop || t.exitTime >= 1.0f) return time_ >= t.exitTime;
    // A looping state passes the point once per play.
    return std::floor(time_ - t.exitTime) > std::floor(before - t.exitTime);
}

// Candidate numbers run through the any-state transitions and then the state's own: with 2
// any-state transitions, k = 3 is the state's second. Exit times are left out because they change
// with time, and these results are cached.
bool Animator::conditionsAllow(std::size_t k) const {
    const auto any = controller_->anyStateTransitions();
    if (k >= any.size())
        return conditionsHold(
            controller_->transitions()[at(stateDef_->firstTransition) + (k - any.size())]);
    const Controller::Transition& t = any[k];
    // Going to a machine that already contains the current state counts as going to itself.
    // Without this, an any-state transition whose conditions stay true would restart its target
    // every frame.
    if (!t.canTransitionToSelf) {
        const bool toSelf = t.destinationKind == Controller::NodeKind::State
                                ? t.destination == state_
                                : controller_->machineWithin(stateDef_->machine, t.destination);
        if (toSelf) return false;
    }
    return conditionsHold(t);
}

// Encodes a candidate as one int: -1 for none, an index into transitions() from 0 up, and
// any-state ones from -2 down. With 2 any-state transitions and firstTransition 10, k = 1 gives -3
// and k = 3 gives 11.
inline int Animator::pickCandidate(std::size_t k, float before) const {
    const std::size_t anyCount = controller_->anyStateTransitions().size();
    if (k < anyCount) return -2 - static_cast<int>(k);
    const int i = stateDef_->firstTransition + static_cast<int>(k - anyCount);
    return exitTimeReached(controller_->transitions()[at(i)], before) ? i : -1;
}

// The uncached path tests conditions every frame, but in the same order as the bit path, so the
// lowest candidate wins in both.
int Animator::chooseAmongMany(float before) const {
    const std::size_t count =
        controller_->anyStateTransitions().size() + at(stateDef_->transitionCount);
    for (std::size_t k = 0; k < count; ++k) {
        if (!conditionsAllow(k)) continue;
        if (const int chosen = pickCandidate(k, before); chosen != -1) return chosen;
    }
    return -1;
}

void Animator::refreshOpenTransitions() {
    const std::size_t count =
        controller_->anyStateTransitions().size() + at(stateDef_->transitionCount);
    // The caller has checked that there are at most 32 candidates, so the shift stays within the
    // 32 bits.
    std::uint32_t open = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (conditionsAllow(k)) open |= 1u << k;
    }
    transitionsOpen_ = open;
    conditionsStale_ = false;
}

inline int Animator::chooseTransition(float before) {
    // Candidates in order: the any-state transitions, then the current state's. Any-state
    // transitions are numbered after the state transitions: -2 - index.
    if (controller_->anyStateTransitions().size() + at(stateDef_->transitionCount) > 32)
        return chooseAmongMany(before);  // too many to keep as bits
    // Conditions read parameters only, so their results hold until one changes or the state
    // does; only exit times are tested each frame.
    if (conditionsStale_) refreshOpenTransitions();
    // Takes the lowest set bit first, which keeps the priority order, and open & (open - 1) clears
    // it. For binary 10100, candidate 2 is tried, then 4.
    for (std::uint32_t open = transitionsOpen_; open != 0; open &= open - 1) {
        if (const int chosen = pickCandidate(at(std::countr_zero(open)), before); chosen != -1)
            return chosen;
    }
    return -1;
}

// Works in three steps: follow the destination down to a real state, consume triggers, then switch
// and call behaviours. The walk only reads, recording the transitions it used and the machines it
// entered for the later steps.
void Animator::fire(int transition, bool fromAnyState) {
    const Controller& c = *controller_;
    const Controller::Transition* used[kMaxChain];
    int usedCount = 0;
    int entered[kMaxChain];
    int enteredCount = 0;

    // Undoes pickCandidate's numbering: -3 becomes any-state index 1.
    const Controller::Transition& first = fromAnyState
                                              ? c.anyStateTransitions()[at(-2 - transition)]
                                              : c.transitions()[at(transition)];
    used[usedCount++] = &first;
    auto kind = first.destinationKind;
    int index = first.destination;
    int leaving = c.states()[at(state_)].machine;  // the machine an exit leaves
    while (kind != Controller::NodeKind::State) {
        if (kind == Controller::NodeKind::StateMachine) {
            TW_ASSERT(enteredCount < kMaxChain, "transition chain too long");
            // Recorded from the outside in, the order in which the enter calls are made below.
            entered[enteredCount++] = index;
            const Controller::Machine& m = c.machines()[at(index)];
            kind = m.defaultKind;
            index = m.defaultIndex;
            continue;
        }
        // Leaving `leaving` through its exit: its own transitions first, else the parent's
        // default (the root's default when leaving the root).
        const Controller::Machine& m = c.machines()[at(leaving)];
        const Controller::Transition* next = nullptr;
        // Only conditions are tested here, not exit times. The root's own exit transitions are
        // ignored, since it has no parent to leave to.
        for (int i = 0; i < m.exitTransitionCount && m.parent >= 0; ++i) {
            const Controller::Transition& t = c.transitions()[at(m.firstExitTransition + i)];
            if (conditionsHold(t)) {
                next = &t;
                break;
            }
        }
        if (next) {
            TW_ASSERT(usedCount < kMaxChain, "transition chain too long");
            used[usedCount++] = next;
            kind = next->destinationKind;
            index = next->destination;
            leaving = m.parent;
        } else {
            const Controller::Machine& p = c.machines()[at(m.parent >= 0 ? m.parent : 0)];
            kind = p.defaultKind;
            index = p.defaultIndex;
        }
    }

    // Triggers are cleared only after the whole walk, so an exit transition can test the same
    // trigger as the first one. Clearing before the callbacks lets a trigger set by a behaviour
    // survive for the next update.
    for (int u = 0; u < usedCount; ++u) {
        const auto conditions =
            c.conditions().subspan(at(used[u]->firstCondition), at(used[u]->conditionCount));
        for (const Controller::Condition& cond : conditions) {
            if (cond.type == AnimatorParameterType::Trigger) {
                value(cond.parameter).i = 0;
                conditionsStale_ = true;
            }
        }
    }

    // Kept because the exit calls need the old state and the time it had reached, while the
    // animator already reports the new state at time 0 during those calls.
    const int left = state_;
    const float leftAt = time_;
    state_ = index;
    time_ = 0;
    cacheStateCalls();
    callBehaviours(left, leftAt, kOnExit);
    for (int e = 0; e < enteredCount; ++e) {
        const Controller::Machine& m = c.machines()[at(entered[e])];
        for (int k = 0; k < m.behaviourCount; ++k) {
            const int slot = c.behaviourCalls()[at(m.firstBehaviour + k)];
            behaviours_[at(slot)]->onStateMachineEnter(*this, m.pathHash);
        }
    }
    callBehaviours(state_, 0.0f, kOnEnter);
}

void Animator::callEnter() {
    // The first update: the machines on the way down from the root, then the default state.
    const Controller& c = *controller_;
    int chain[kMaxChain];
    int n = 0;
    // The walk goes upward and stops at machine 0, the root, which gets no enter call. For a state
    // in machine 5 inside machine 2, the chain is 5, 2 and is played back as 2, 5.
    for (int m = c.states()[at(state_)].machine; m > 0; m = c.machines()[at(m)].parent)
        chain[n++] = m;
    while (n > 0) {
        const Controller::Machine& m = c.machines()[at(chain[--n])];
        for (int k = 0; k < m.behaviourCount; ++k) {
            const int slot = c.behaviourCalls()[at(m.firstBehaviour + k)];
            behaviours_[at(slot)]->onStateMachineEnter(*this, m.pathHash);
        }
    }
    callBehaviours(state_, time_, kOnEnter);
}

void Animator::callBehaviours(int state, float normalizedTime, int which) {
    // The cache covers state_ only. When fire reports an exit, state_ is already the new state, so
    // the old one is looked up through the controller unless the transition led back to itself.
    const bool cached = state == state_ && stateCallCount_ >= 0;
    if (cached && stateCallCount_ == 0) return;
    const Controller::State& s = state == state_ ? *stateDef_ : controller_->states()[at(state)];
    if (s.behaviourCount == 0) return;
    AnimatorStateInfo info = s.info;
    info.normalizedTime = normalizedTime;
    for (int k = 0; k < s.behaviourCount; ++k) {
        StateMachineBehaviour& b =
            cached ? *stateCalls_[at(k)]
                   : *behaviours_[at(controller_->behaviourCalls()[at(s.firstBehaviour + k)])];
        switch (which) {
            case kOnEnter:
                b.onStateEnter(*this, info, 0);
                break;
            case kOnUpdate:
                b.onStateUpdate(*this, info, 0);
                break;
            default:
                b.onStateExit(*this, info, 0);
                break;
        }
    }
}

// The per-frame path: it does the work of callBehaviours for the current state without the lookups
// and the switch, and falls back to it when the state has too many behaviours to cache.
inline void Animator::callUpdates() {
    if (stateCallCount_ < 0) {
        callBehaviours(state_, time_, kOnUpdate);
        return;
    }
    if (stateCallCount_ == 0) return;
    AnimatorStateInfo info = stateDef_->info;
    info.normalizedTime = time_;
    for (int k = 0; k < stateCallCount_; ++k)
        stateCalls_[at(k)]->onStateUpdate(*this, info, 0);
}

void Animator::updateStates(float deltaTime) {
    if (!controller_) return;
    ++callbackDepth_;
    // The first update only enters, without advancing time, so the enter calls see time 0.
    if (!entered_) {
        entered_ = true;
        callEnter();
    } else {
        int transition = -1;
        if (deltaTime > 0.0f) {
            const float before = time_;
            const float length = stateDef_->length;
            // Time counts plays, not seconds: a 2 s state at speed 1 gains 0.01 in a 0.02 s frame.
            // It is not wrapped at 1, as exitTimeReached needs the whole count. A negative speed
            // runs it back to 0 and no further.
            time_ = std::max(0.0f, time_ + deltaTime * speed_ / length);
            transition = chooseTransition(before);
        }
        if (transition == -1) {
            callUpdates();
        } else {
            // The new state gets its enter calls now and its first update call on the next frame.
            fire(transition, transition < -1);
        }
    }
    --callbackDepth_;
}

// --- Rig and IK.

void Animator::awake() {
    if (buildRig_) HumanoidRig::build(gameObject(), rigDef_);
}

void Animator::onEnable() {
    gameObject().scene().runtime().system<AnimatorSystem>().add(*this);
}

// Only the registration ends; state_, time_ and entered_ stay, so enabling again resumes without a
// second enter call.
void Animator::onDisable() {
    if (auto* s = gameObject().scene().runtime().findSystem<AnimatorSystem>()) s->remove(*this);
}

HumanoidRig* Animator::rig() const {
    // While no rig is cached, each call searches again, so a rig added later is still found.
    if (!rig_) rig_ = getComponent<HumanoidRig>();
    return rig_.get();
}

Transform* Animator::getBoneTransform(HumanBodyBones bone) const {
    HumanoidRig* r = rig();
    return r ? r->bone(bone) : nullptr;
}

void Animator::setIKPosition(AvatarIKGoal goal, Vec3 position) {
    Goal& g = goals_[static_cast<std::size_t>(goal)];
    g.position = position;
    g.positionSet = true;
    goalsSet_ = true;
}

void Animator::setIKRotation(AvatarIKGoal goal, Quat rotation) {
    Goal& g = goals_[static_cast<std::size_t>(goal)];
    // slerp in solveIK expects unit quaternions.
    g.rotation = glm::normalize(rotation);
    g.rotationSet = true;
    goalsSet_ = true;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].positionWeight = weight01(weight);
    goalsSet_ = true;
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].rotationWeight = weight01(weight);
    goalsSet_ = true;
}

Vec3 Animator::getIKPosition(AvatarIKGoal goal) const {
    const Goal& g = goals_[static_cast<std::size_t>(goal)];
    // Without a set goal the answer is the bone's rest place under its parent's current pose, or
    // the origin if there is no such bone.
    if (g.positionSet) return g.position;
    const HumanoidRig* r = rig();
    const HumanBodyBones b = boneOf(static_cast<int>(goal));
    const Transform* bone = r ? r->bone(b) : nullptr;
    if (!bone) return g.position;
    const Transform* parent = bone->parent();
    return parent ? parent->transformPoint(r->restLocalPosition(b)) : r->restLocalPosition(b);
}

Quat Animator::getIKRotation(AvatarIKGoal goal) const {
    const Goal& g = goals_[static_cast<std::size_t>(goal)];
    if (g.rotationSet) return g.rotation;
    const HumanoidRig* r = rig();
    const HumanBodyBones b = boneOf(static_cast<int>(goal));
    const Transform* bone = r ? r->bone(b) : nullptr;
    if (!bone) return g.rotation;
    const Transform* parent = bone->parent();
    return parent ? parent->rotation() * r->restLocalRotation(b) : r->restLocalRotation(b);
}

float Animator::getIKPositionWeight(AvatarIKGoal goal) const {
    return goals_[static_cast<std::size_t>(goal)].positionWeight;
}

float Animator::getIKRotationWeight(AvatarIKGoal goal) const {
    return goals_[static_cast<std::size_t>(goal)].rotationWeight;
}

void Animator::runIKPass() {
    // Clears last frame's goals before the callbacks run, so a component must set its goal again
    // each frame to hold it.
    if (goalsSet_) {
        goals_ = {};
        goalsSet_ = false;
    }
    const GameObject& owner = gameObject();
    if (owner.animatorIKReceivers() > 0) {
        const auto& components = owner.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            // Components that are disabled or inactive are passed over, so their goals lapse.
            if (c.isActiveAndEnabled()) c.onAnimatorIK(0);
        }
    }
    // Checked after the callbacks, since one of them may have disabled the animator. movedBones_
    // alone is reason enough to solve: a bone must return to rest on the first frame without
    // goals.
    if ((goalsSet_ || movedBones_ != 0) && isActiveAndEnabled()) solveIK();
}

void Animator::solveIK() {
    if (!goalsSet_ && movedBones_ == 0) return;
    bool any = movedBones_ != 0;
    for (const Goal& g : goals_)
        any = any || g.positionWeight > 0.0f || g.rotationWeight > 0.0f;
    if (!any) return;
    HumanoidRig* r = rig();
    if (!r) return;
    for (int i = 0; i < 4; ++i) {
        const Goal& g = goals_[at(i)];
        const HumanBodyBones b = boneOf(i);
        // One bit for each goal: LeftHand is goal 2, so its bit is 4.
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << i);
        Transform* bone = r->bone(b);
        if (!bone) continue;
        if (g.positionWeight <= 0.0f && g.rotationWeight <= 0.0f) {
            if (movedBones_ & bit) {  // back to rest once its goal lets go
                bone->setLocalPosition(r->restLocalPosition(b));
                bone->setLocalRotation(r->restLocalRotation(b));
                movedBones_ = static_cast<std::uint8_t>(movedBones_ & ~bit);
            }
            continue;
        }
        const Transform* parent = bone->parent();
        // Blending starts from the rest pose, not the bone's current one, so repeated frames don't
        // build up. With rest 0, goal 1 and weight 0.25, the bone stays at 0.25; from its current
        // place it would creep on to 0.4375.
        const Vec3 restPosition =
            parent ? parent->transformPoint(r->restLocalPosition(b)) : r->restLocalPosition(b);
        const Quat restRotation =
            parent ? parent->rotation() * r->restLocalRotation(b) : r->restLocalRotation(b);
        // A goal given a weight but no place leaves its bone where the pass posed it (a
        // figure's walk, say), as an animated pose under an unset goal stays.
        if (!g.positionSet && !g.rotationSet) continue;
        if (g.positionSet)
            bone->setPosition(restPosition + (g.position - restPosition) * g.positionWeight);
        if (g.rotationSet)
            bone->setRotation(glm::slerp(restRotation, g.rotation, g.rotationWeight));
        // Set only once the bone has been placed. The unset-goal case above leaves the bit as it
        // was, so a bone moved earlier still returns to rest when its weights drop to 0.
        movedBones_ = static_cast<std::uint8_t>(movedBones_ | bit);
    }
}

}  // namespace tw
