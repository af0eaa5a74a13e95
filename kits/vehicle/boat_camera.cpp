/*
 * Trails the target with a smoothed heading of its own, from which the camera's place behind the
 * target is worked out. After enabling, the first lateUpdate that has a target snaps there; later
 * ones close a share of the gap. The snap stays pending while there is no target.
 */
#include "kits/vehicle/boat_camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace tw {

namespace {

float shareOver(float ratePerSecond, float dt) {
    return ratePerSecond > 0.0f ? 1.0f - std::exp(-ratePerSecond * dt) : 1.0f;
}

float headingOf(Vec3 direction, float fallback) {
    // A target pointing straight up or down has no heading, so the caller's last one is kept.
    if (std::abs(direction.x) < 1e-5f && std::abs(direction.z) < 1e-5f) return fallback;
    return glm::degrees(std::atan2(direction.x, direction.z));  // 0 along +z, 90 along +x
}

}  // namespace

void BoatCamera::snapToTarget() {
    if (!target) return;
    heading_ = headingOf(target->transform().forward(), heading_);
    place(1.0f, 1.0f);
    snap_ = false;
}

void BoatCamera::lateUpdate() {
    if (!target) return;
    if (snap_) {
        snapToTarget();
        return;
    }
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    place(shareOver(followRate, dt), shareOver(headingRate, dt));
}

void BoatCamera::place(float positionShare, float headingShare) {
    const Transform& t = target->transform();
    const float want = headingOf(t.forward(), heading_);
    heading_ += deltaAngle(heading_, want) * headingShare;
    const float rad = glm::radians(heading_);
    const Vec3 behind{-std::sin(rad), 0.0f, -std::cos(rad)};
    const Vec3 goal = t.position() + behind * distance + Vec3(0.0f, height, 0.0f);
    transform().setPosition(lerp(transform().position(), goal, positionShare));
    transform().lookAt(t.position() + Vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace tw
