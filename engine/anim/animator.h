// Animator: plays an AnimatorController on its object — parameters, the current state of its
// one layer (layer 0), state behaviours, and IK goals for the hands and feet of a humanoid rig.
//
// Each frame, after delayed calls (AnimatorSystem):
//   1. Every enabled animator updates: the current state's normalized time advances by
//      deltaTime × speed / length, then transitions are evaluated once (the first that holds
//      fires, instantly; triggers in its conditions are consumed), then behaviours are called
//      (exit and enter on a transition, otherwise update). The update that enters a state
//      leaves it at normalized time 0; an animator's first update enters its default state.
//   2. The IK pass of every enabled animator: its goals are cleared (weights 0, goals at the
//      bones' rest pose), every enabled component of its object gets onAnimatorIK(0) to set
//      them, then each goal's bone is blended from its rest pose to the goal by the weights
//      (a position or rotation left unset keeps the bone's pose from the pass, as an animated
//      pose does). A goal lasts for one frame; its values stay readable until the next pass.
// At time scale 0 (deltaTime 0) state time and transitions stand still, but behaviours still
// get onStateUpdate and the IK pass still runs, so poses keep following their goals.
// A disabled animator (or one on an inactive object) does nothing and keeps its state.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/base/assert.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

enum class AvatarIKGoal : std::uint8_t { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

struct AnimatorDef {
    std::shared_ptr<const AnimatorController> controller;  // shared with other animators
    float speed = 1;                                       // multiplies state time
    bool buildHumanoidRig = false;  // makes a HumanoidRig on the object when it wakes
    HumanoidRigDef rig = {};
};

class alignas(64) Animator : public Component {
public:
    explicit Animator(const AnimatorDef& def = {});
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Plays `controller` from its default state with default parameters and fresh
    // behaviours. Not from inside the animator's own behaviour callbacks (asserts).
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // --- Parameters by name. A name the controller lacks (or of another type) warns once per
    // controller and does nothing; getters then return false or 0.
    void setBool(std::string_view name, bool value);
    // True for a bool that is true or a trigger that is set.
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires, or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // --- The current state. Layer 0 is the only layer (another index asserts). Before the
    // first update this is the default state at time 0; with no controller, an empty info.
    // The info's names point into the controller and stay valid while it is played.
    AnimatorStateInfo getCurrentAnimatorStateInfo(int layerIndex) const {
        TW_ASSERT(layerIndex == 0, "an animator has one layer, index 0");
        if (!stateDef_) return {};
        AnimatorStateInfo info = stateDef_->info;
        info.normalizedTime = time_;
        return info;
    }

    // --- Humanoid rig and IK. Goals are set from onAnimatorIK; weights are clamped to 0..1;
    // positions and rotations are in world space.
    // The bone's transform, or nullptr when the object has no HumanoidRig.
    Transform* getBoneTransform(HumanBodyBones bone) const;
    void setIKPosition(AvatarIKGoal goal, Vec3 position);
    void setIKRotation(AvatarIKGoal goal, Quat rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 getIKPosition(AvatarIKGoal goal) const;
    Quat getIKRotation(AvatarIKGoal goal) const;
    float getIKPositionWeight(AvatarIKGoal goal) const;
    float getIKRotationWeight(AvatarIKGoal goal) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // --- For AnimatorSystem: one frame's state update, then the IK pass.
    void updateStates(float deltaTime);
    void runIKPass();
    // False when the IK pass would do nothing: no goals to clear or bones to put back, and no
    // component of the object that takes onAnimatorIK.
    bool needsIKPass() const {
        return goalsSet_ || movedBones_ != 0 || gameObject().animatorIKReceivers() > 0;
    }

private:
    struct Value {
        float f = 0;
        int i = 0;  // ints, and bools and triggers as 0 or 1
    };
    struct Goal {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0;
        float rotationWeight = 0;
        bool positionSet = false;
        bool rotationSet = false;
    };

    Value& value(int i) {
        return i < kInlineValues ? inlineValues_[static_cast<std::size_t>(i)]
                                 : moreValues_[static_cast<std::size_t>(i - kInlineValues)];
    }
    const Value& value(int i) const { return const_cast<Animator*>(this)->value(i); }
    Value* parameter(std::string_view name, AnimatorParameterType type, bool orTrigger = false);
    const Value* parameter(std::string_view name, AnimatorParameterType type,
                           bool orTrigger = false) const;
    bool conditionsHold(const AnimatorController::Transition& t) const;
    bool exitTimeReached(const AnimatorController::Transition& t, float before) const;
    // Whether candidate `k` of the current state (any-state transitions first, then its own)
    // may fire as far as its conditions go.
    bool conditionsAllow(std::size_t k) const;
    // Candidate `k` (open as far as its conditions go) as chooseTransition numbers it when
    // its exit time allows it now, else -1.
    int pickCandidate(std::size_t k, float before) const;
    int chooseAmongMany(float before) const;
    void refreshOpenTransitions();
    int chooseTransition(float before);
    // onStateUpdate of the current state's behaviours.
    void callUpdates();
    void fire(int transition, bool fromAnyState);
    void callEnter();
    void callBehaviours(int state, float normalizedTime, int which);
    void cacheStateCalls();
    void solveIK();
    HumanoidRig* rig() const;

    // What each frame reads comes first, in the cache lines right after the component's own
    // (the class is aligned to a line), so that an update touches little memory besides.
    static constexpr int kInlineValues = 8;
    static constexpr int kCachedCalls = 2;
    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorController::State* stateDef_ = nullptr;  // of state_
    int state_ = -1;
    float time_ = 0;  // normalized time of state_
    float speed_ = 1;
    int callbackDepth_ = 0;
    int stateCallCount_ = -1;  // behaviours of state_ in stateCalls_; -1 when too many
    bool entered_ = false;
    bool goalsSet_ = false;              // a goal was set since the last IK pass began
    std::uint8_t movedBones_ = 0;        // goals whose bone IK moved in the last pass
    bool conditionsStale_ = true;        // a parameter or the state changed since transitionsOpen_
    std::uint32_t transitionsOpen_ = 0;  // candidates whose conditions hold, a bit each
    std::array<StateMachineBehaviour*, kCachedCalls> stateCalls_{};
    std::array<Value, kInlineValues> inlineValues_{};
    std::vector<Value> moreValues_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
    bool buildRig_ = false;
    HumanoidRigDef rigDef_;
    mutable Ref<HumanoidRig> rig_;
    std::array<Goal, 4> goals_;

    friend class AnimatorSystem;
    int systemIndex_ = -1;
};

// The playback speed at which a walk or run cycle made for `cycleSpeed` m/s keeps pace with a
// character covering `groundSpeed` m/s, held to 0.5..1.6 so that a stride never looks absurd.
inline float strideSpeed(float groundSpeed, float cycleSpeed) {
    return std::clamp(groundSpeed / cycleSpeed, 0.5f, 1.6f);
}

}  // namespace tw
