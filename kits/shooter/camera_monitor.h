// CameraMonitor: keeps the third-person camera behind the rig's pivot (see camera_handler.h),
// `distance` back along the rig's forward, and in front of the world between the two. Only
// the world pushes the camera: static colliders that are not part of the followed player.
// What moves or fights is seen past: a collider that rides a Rigidbody, or that is on or under
// a Damageable (a soldier, a target) or a NavMeshAgent (anyone who walks), so that an enemy
// walking behind the player never pulls the camera into the player's head.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace tw {

class Collider;

class CameraMonitor : public Behaviour {
public:
    Ref<GameObject> cameraObject;  // none: the first Camera below the rig, found when needed
    float distance = 5.0f;         // metres behind the pivot
    float minDistance = 0.5f;
    float wallMargin = 0.2f;  // kept between the camera and a wall
    std::uint32_t layerMask = Physics::kDefaultRaycastLayers;

    // Places the camera for a rig pivot at this object's transform, seeing past `followed`'s
    // hierarchy (may be null) and everything that is not the world.
    void place(GameObject* followed);
    // True when `collider` is the world's: what pushes the camera.
    static bool isWorld(const Collider& collider);
    // The distance the camera was last placed at.
    float currentDistance() const { return current_; }

private:
    float current_ = 0.0f;
};

}  // namespace tw
