// RaycastHit: where a ray met a collider.
#pragma once

#include "engine/core/math.h"

namespace tw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a ray cast reports trigger colliders.
enum class QueryTriggerInteraction { Ignore = 0, Collide = 1 };

// Pointers in a hit are valid for the frame in which the ray was cast.
struct RaycastHit {
    Vec3 point{0.0f};              // world position of the hit
    Vec3 normal{0.0f};             // unit surface normal at the hit, facing the ray
    float distance = 0.0f;         // from the ray's origin, in metres
    Collider* collider = nullptr;  // never null in a returned hit

    Rigidbody* rigidbody() const;  // the collider's body, or nullptr when static
    Transform& transform() const;  // the collider's transform
    GameObject& gameObject() const;
};

}  // namespace tw
