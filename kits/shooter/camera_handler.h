// The third-person camera rig of the on-foot player: three components on the rig object,
// whose child carries the Camera.
//
//   CameraHandler     follows the player: each late update it moves the rig to the player's
//                     pivot, then lets the rig's CameraController turn it and its
//                     CameraMonitor place the camera. Without a handler nothing follows.
//   CameraController  orbits: turns the rig by the camera axes ("Camera X", "Camera Y").
//   CameraMonitor     keeps the camera behind the pivot at its distance, pulled in front of
//                     walls between them.
//
// Destroying the three (the game does when the player falls into the sea) stops the follow;
// the camera stays where it was.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class CameraHandler : public Behaviour {
public:
    Ref<GameObject> target;              // the player
    Vec3 pivotOffset{0.0f, 1.6f, 0.0f};  // above the target's origin, world axes
    float followSharpness = 12.0f;       // per second; 0 or less snaps to the pivot

    void lateUpdate() override;
};

}  // namespace tw
