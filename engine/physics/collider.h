// Collider: the shape of a scene object for contacts, triggers and ray casts. Concrete shapes
// are BoxCollider, SphereCollider, CapsuleCollider and MeshCollider.
//
// A collider joins the compound shape of the nearest enabled Rigidbody on its object or its
// parents; with no body above it, it is static. Triggers and mesh colliders always get a
// collision object of their own, placed where their transform is before each step (a trigger
// still reports its parent body as attachedRigidbody). The transform's scale applies to the
// shape. Disabling the component or deactivating the object takes it out of the world; pairs
// it was part of end with an exit callback to the other side.
//
// Where a collider sits relative to its body is read when it joins the body; moving a child
// collider under its body afterwards takes effect when it is disabled and enabled again.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collision.h"

class btCollisionObject;
class btCollisionShape;

namespace tw {

class PhysicsWorld;
class Rigidbody;

namespace detail {
// What Bullet's callbacks need to find our side of a collision object (its user pointer).
struct ProxyInfo {
    Collider* collider = nullptr;  // a collider's own object; null for a body's object
    Rigidbody* body = nullptr;     // the body it belongs to, if any
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;  // a non-kinematic body
};
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // A trigger reports overlaps and pushes nothing. Changing it takes the collider out of
    // the world and back in (exits now, enters at the next step).
    void setIsTrigger(bool trigger);

    // The body this collider moves with, or nullptr when it is static or not in a world.
    Rigidbody* attachedRigidbody() const { return body_; }
    // World-space box around the shape; a zero box at the object when not in a world.
    Bounds bounds() const;
    // True while the collider is placed in a physics world.
    bool inWorld() const { return state_ == State::Placed; }

    void onEnable() override;
    void onDisable() override;

protected:
    explicit Collider(bool isTrigger);

    // Builds the shape for the transform's world scale (absolute values), centred on the
    // shape's own origin.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
    // The shape's origin in the object's local space.
    virtual Vec3 localCenter() const { return Vec3(0.0f); }
    // Whether a point in the shape's frame (scaled, relative to its centre) lies inside; ray
    // casts starting inside a shape skip it.
    virtual bool containsShapePoint(Vec3 point, Vec3 scale) const = 0;
    // Convex shapes can join a body's compound shape; meshes cannot.
    virtual bool convex() const { return true; }
    // Subclasses call this after a change of size or centre.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Rigidbody;

    enum class State : std::uint8_t { Out, Pending, Placed };

    bool ownsObject() const { return object_ != nullptr; }
    Vec3 shapeScale() const;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;  // attached body (compound member or trigger riding on it)
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own collision object (static or trigger)
    detail::ProxyInfo proxy_;
    Mat4 placedMatrix_{0.0f};  // world matrix of the transform when last placed
    Vec3 placedScale_{1.0f};
    std::uint32_t id_;
    int slot_ = -1;        // index in the world's list of own-object colliders, or pending
    int childIndex_ = -1;  // index in the body's compound
    State state_ = State::Out;
    bool isTrigger_ = false;
    bool moving_ = false;  // a static collider that game code has moved: kept awake
};

}  // namespace tw
