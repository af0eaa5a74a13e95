/*
 * Runs the camera in two phases: the controller's update gathers yaw and pitch, then the handler's
 * late update moves the rig, applies that orbit and has the monitor place the camera. That order
 * matters, because the monitor reads the rig's new position and rotation. A missing or disabled
 * controller or monitor is skipped.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "kits/shooter/camera_controller.h"
#include "kits/shooter/camera_handler.h"
#include "kits/shooter/camera_monitor.h"
#include "kits/weapons/shot.h"

namespace tw {

void CameraHandler::lateUpdate() {
    GameObject* followed = target.get();
    if (!followed) return;
    const Vec3 pivot = followed->transform().position() + pivotOffset;
    const float dt = time().deltaTime();
    if (followSharpness <= 0.0f) {
        transform().setPosition(pivot);
    } else {
        // The exponential makes the follow independent of frame rate: sharpness 12 over 1/60
        // second closes about 18 percent of the gap, and two half steps close as much as one
        // whole.
        const float blend = 1.0f - std::exp(-followSharpness * dt);
        transform().setPosition(lerp(transform().position(), pivot, blend));
    }
    if (auto* controller = gameObject().getComponent<CameraController>();
        controller && controller->enabled()) {
        transform().setRotation(controller->orbit());
    }
    if (auto* monitor = gameObject().getComponent<CameraMonitor>(); monitor && monitor->enabled()) {
        monitor->place(followed);
    }
}

Quat CameraController::orbit() const {
    return quatFromEuler({pitch, yaw, 0.0f});
}

void CameraController::update() {
    yaw = wrapDegrees(yaw + Input::getAxis(horizontalAxis) * degreesPerUnit);
    pitch = std::clamp(pitch - Input::getAxis(verticalAxis) * degreesPerUnit, minPitch, maxPitch);
}

void CameraMonitor::place(GameObject* followed) {
    if (!cameraObject) {
        if (auto* camera = gameObject().getComponentInChildren<Camera>()) {
            cameraObject = &camera->gameObject();
        }
    }
    GameObject* view = cameraObject.get();
    // The rig's own position is the pivot, so moving the rig as the camera would push it further
    // back each frame.
    if (!view || view == &gameObject()) return;
    const Vec3 pivot = transform().position();
    const Vec3 back = -transform().forward();
    float wanted = std::max(distance, minDistance);
    GameObject* spared = followed ? &followed->transform().root().gameObject() : nullptr;
    // The ray reaches past the camera by the margin, so a wall at 5.1 behind a distance of 5 still
    // pulls it in to 4.9.
    if (auto wall = castIgnoring(Ray{pivot, back}, wanted + wallMargin, layerMask, spared)) {
        wanted = std::clamp(wall->distance - wallMargin, minDistance, wanted);
    }
    current_ = wanted;
    view->transform().setPositionAndRotation(pivot + back * wanted, transform().rotation());
}

}  // namespace tw
