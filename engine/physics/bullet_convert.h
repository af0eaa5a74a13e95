// Conversions between the game's GLM types and Bullet's. Both use the same axes and the same
// rotation maths, so the conversions copy components and nothing more.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/math.h"

namespace tw {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(Vec3 position, Quat rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

}  // namespace tw
