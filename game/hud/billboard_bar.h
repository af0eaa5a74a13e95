// BillboardBar: keeps a bar floating in the world (above an enemy) facing the camera: each
// frame it takes the camera's orientation, so it is seen face-on and upright. Where nothing is
// drawn (a headless run) it is left as it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class Camera;

class BillboardBar : public Behaviour {
public:
    // --- Configured by the scene.
    // The camera the bar faces; none: the main camera of the moment (the mission changes
    // cameras with its control mode and its opening). With no camera at all the bar stays as
    // it is.
    Ref<Camera> m_Camera;

    void update() override;
};

}  // namespace tw
