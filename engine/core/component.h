// Component: behaviour attached to a scene object. The runtime calls its hooks at fixed
// moments of the frame (see runtime.h for the frame order):
//
//   awake       once, when its object first becomes active in the hierarchy (at once when
//               added to an active object; after the builder returns during a scene load)
//   onEnable    after awake, and whenever it is enabled while its object is active
//   start       once, at the start of the first frame after it was enabled
//   fixedUpdate each fixed step (0.02 s of scaled time), then physics and its callbacks
//   update      each frame
//   lateUpdate  each frame, after sequences, delayed calls and animators
//   onDisable   when disabled, or when its object leaves the active hierarchy
//   onDestroy   once, when it goes (at the end of the frame in which it was destroyed)
//
// Only enabled components on active objects receive per-frame calls and physics, pointer and
// animator callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/named_operations.h"
#include "engine/core/object.h"
#include "engine/core/sequence_scheduler.h"

namespace tw {

class GameObject;
class Transform;
class Runtime;
class Collider;    // engine/physics
struct Collision;  // engine/physics

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Enabling runs onEnable (and later start) when the object is active; disabling runs
    // onDisable. Sequences keep running either way.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Components on the same object, its children and its parents (see GameObject).
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // --- Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // --- Physics callbacks, from the fixed step (engine/physics).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

    // --- Pointer events over this object's colliders, before update (engine/pointer).
    virtual void onPointerDown() {}  // a press began over one of them
    virtual void onPointerUp() {}    // that press ended, wherever the pointer is by then
    virtual void onPointerHeld() {}  // each frame between the two while that press lasts

    // --- Animator IK pass, after the animator's state behaviours (engine/anim).
    virtual void onAnimatorIK(int /*layerIndex*/) {}

    // --- Calls by name: defined by TW_NAMED_OPERATIONS. receive runs the operation listed
    // under that name and is true when one ran; answers tells whether one is listed.
    virtual bool receive(std::string_view /*operation*/) { return false; }
    virtual bool answers(std::string_view /*operation*/) const { return false; }

    // --- Timed sequences. Started sequences stop when the object leaves the active
    // hierarchy or is destroyed, not when this component is disabled. Starting one on an
    // inactive object does nothing and returns an empty handle.
    SequenceHandle startSequence(Task task);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // --- Delayed calls of this component's own operations, after scaled game seconds. They
    // run even when the object has been deactivated, and go with the component.
    void invoke(std::string_view operation, float delaySeconds);
    template <class T>
    void invoke(void (T::*operation)(), float delaySeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking() const;
    bool isInvoking(std::string_view operation) const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class SequenceScheduler;
    friend class DispatchList;
    friend class DelayedCalls;

    void invokeFunction(std::string name, std::function<void()> call, float delaySeconds);

    enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAnimatorIK = 8 };

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // onDestroy ran
    bool pendingDestroy_ = false;
    // Per-frame hooks, and onAnimatorIK, that the class does not override.
    std::uint8_t missingHooks_ = 0;
    int listIndex_[3] = {-1, -1, -1};
    int liveSequences_ = 0;
    int liveInvokes_ = 0;
};

// Game scripts derive from Behaviour; it is the same class under the name they use.
using Behaviour = Component;

}  // namespace tw

#include "engine/core/game_object.h"
