// Vectors, quaternions and the game's angle conventions.
// Coordinates are left-handed: +x right, +y up, +z forward. Euler angles are degrees applied
// z, then x, then y (about the fixed axes), and read back in [0, 360). A positive angle turns
// clockwise seen from the positive end of its axis looking towards the origin, so +90 about y
// turns forward (+z) into right (+x).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kVecForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kVecRight{1.0f, 0.0f, 0.0f};
inline const Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// A half-line from `origin` along `direction` (normalised by whoever makes it).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 point(float distance) const { return origin + direction * distance; }
};

// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quat angleAxis(float degrees, Vec3 axis);
// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat quatFromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), that quatFromEuler turns back into `q`.
Vec3 eulerFromQuat(Quat q);
// Rotation whose forward (+z) points along `forward` and whose up leans towards `up`.
// A zero `forward` gives identity; `forward` parallel to `up` picks another up.
Quat lookRotation(Vec3 forward, Vec3 up = kVecUp);
// Angle in degrees between two rotations, in [0, 180].
float angleBetween(Quat a, Quat b);

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Moves `current` towards `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
inline float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
// Length of `v` in the ground plane (its x and z), as a walker covers it.
inline float flatLength(Vec3 v) {
    return glm::length(Vec2{v.x, v.z});
}

}  // namespace tw
