// CameraController: the orbit of the third-person rig (see camera_handler.h). Each frame it
// adds the camera axes to its yaw and pitch; the rig's CameraHandler applies them. The
// default axes follow the pointer, which on a touch screen is the first finger: a scene whose
// on-screen stick takes that finger gives the controller axes of its own (or "" for none).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace tw {

class CameraController : public Behaviour {
public:
    std::string horizontalAxis = "Camera X";  // turns about the world's up
    std::string verticalAxis = "Camera Y";    // tilts; up on the axis tilts the view up
    float degreesPerUnit = 2.0f;              // of axis value, per frame
    float minPitch = -20.0f;
    float maxPitch = 60.0f;
    float yaw = 0.0f;  // degrees, as a scene may start it
    float pitch = 15.0f;

    // The rig's rotation for the present yaw and pitch.
    Quat orbit() const;

    void update() override;
};

}  // namespace tw
