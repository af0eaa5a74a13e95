// BillboardBar: keeps a bar floating in the world (above an enemy) facing the camera: each
// frame it takes the camera's orientation, so it is seen face-on and upright.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class Camera;

class BillboardBar : public Behaviour {
public:
    // --- Configured by the scene.
    Ref<Camera> m_Camera;  // the camera the bar faces; none: the bar stays as it is

    void update() override;
};

}  // namespace tw
