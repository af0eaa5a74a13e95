// Collision: what a contact callback learns about the other side of a touching pair.
#pragma once

#include <span>

#include "engine/core/math.h"

namespace tw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};         // world position, midway between the two surfaces
    Vec3 normal{0.0f};        // unit, pointing from the other collider towards the receiver's
    float separation = 0.0f;  // negative while the shapes overlap
};

// Handed to onCollisionEnter/Stay/Exit. Everything in it is valid only during the callback.
struct Collision {
    Collider* collider = nullptr;    // the other collider; never null
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null when it is static
    Vec3 relativeVelocity{0.0f};     // other body's velocity minus the receiver's, before the step
    std::span<const ContactPoint> contacts;  // empty in onCollisionExit

    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
};

}  // namespace tw
