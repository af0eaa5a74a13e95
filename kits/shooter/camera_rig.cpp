/*
 * Runs the third-person rig in two phases. During update the controller only accumulates yaw and
 * pitch; in late update the handler moves the rig to the pivot, turns it, and then has the monitor
 * place the camera from that finished transform.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "kits/shooter/camera_controller.h"
#include "kits/shooter/camera_handler.h"
#include "kits/shooter/camera_monitor.h"
#include "kits/weapons/damageable.h"

namespace tw {

void CameraHandler::lateUpdate() {
    GameObject* followed = target.get();
    if (!followed) return;
    const Vec3 pivot = followed->transform().position() + pivotOffset;
    const float dt = time().deltaTime();
    if (followSharpness <= 0.0f) {
        transform().setPosition(pivot);
    } else {
        // The exponential makes the follow independent of frame rate: at sharpness 12 and 1/60 s
        // the rig covers about 18% of the gap.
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

bool CameraMonitor::isWorld(const Collider& collider) {
    if (collider.attachedRigidbody()) return false;
    // Walks up through the parents, so a collider on a limb is ruled out by a component on the
    // character above it.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (g.getComponent<NavMeshAgent>()) return false;
        for (const auto& component : g.components()) {
            if (dynamic_cast<const Damageable*>(component.get())) return false;
        }
    }
    return true;
}

void CameraMonitor::place(GameObject* followed) {
    if (!cameraObject) {
        if (auto* camera = gameObject().getComponentInChildren<Camera>()) {
            cameraObject = &camera->gameObject();
        }
    }
    GameObject* view = cameraObject.get();
    // The rig's own object is the pivot, so moving it as the camera would shift the pivot every
    // frame.
    if (!view || view == &gameObject()) return;
    const Vec3 pivot = transform().position();
    const Vec3 back = -transform().forward();
    float wanted = std::max(distance, minDistance);
    const Transform* spared = followed ? &followed->transform().root() : nullptr;
    // The ray runs longer by the margin, so with distance 5 and margin 0.2 a wall at 5.1 still
    // pulls the camera in to 4.9.
    for (const RaycastHit& hit :
         Physics::raycastAll(Ray{pivot, back}, wanted + wallMargin, layerMask)) {
        if (spared && hit.transform().isChildOf(*spared)) continue;
        if (!isWorld(*hit.collider)) continue;
        // A wall at 0.4 would give 0.2, which is raised to a minDistance of 0.5.
        wanted = std::clamp(hit.distance - wallMargin, minDistance, wanted);
        break;  // nearest first
    }
    current_ = wanted;
    view->transform().setPositionAndRotation(pivot + back * wanted, transform().rotation());
}

}  // namespace tw
