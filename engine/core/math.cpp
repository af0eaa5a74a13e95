#include "engine/core/math.h"

#include <cmath>

namespace tw {

namespace {
constexpr float kEpsilon = 1e-6f;
}

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < kEpsilon) return kQuatIdentity;
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat quatFromEuler(Vec3 degrees) {
    return angleAxis(degrees.y, kVecUp) * angleAxis(degrees.x, kVecRight) *
           angleAxis(degrees.z, kVecForward);
}

float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r = 0.0f;  // fmod of a tiny negative can round up to 360
    return r;
}

Vec3 eulerFromQuat(Quat q) {
    // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x,
    // R(1,0) = sin z cos x, R(1,1) = cos z cos x. glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < kEpsilon) return kQuatIdentity;
    Vec3 f = forward / len;
    Vec3 u = up;
    if (glm::length(glm::cross(u, f)) < kEpsilon) {
        u = std::abs(f.y) < 0.9f ? kVecUp : kVecForward;
        if (glm::length(glm::cross(u, f)) < kEpsilon) u = kVecRight;
    }
    Vec3 right = glm::normalize(glm::cross(u, f));
    Vec3 trueUp = glm::cross(f, right);
    glm::mat3 m(right, trueUp, f);
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(Quat a, Quat b) {
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(glm::min(d, 1.0f)));
}

float deltaAngle(float current, float target) {
    float d = wrapDegrees(target - current);
    return d > 180.0f ? d - 360.0f : d;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDistanceDelta || dist < kEpsilon) return target;
    return current + d / dist * maxDistanceDelta;
}

}  // namespace tw
