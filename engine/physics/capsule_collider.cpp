/*
 * Reduces the capsule to a scaled radius and half spine, which both the Bullet shape and the
 * inside test take from scaled(), so the two agree on its size. Each setter stores its value and
 * then calls shapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace tw {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : Collider(def.isTrigger),
      center_(def.center),
      radius_(std::abs(def.radius)),
      height_(std::abs(def.height)),
      direction_(def.direction) {}

void CapsuleCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::abs(height);
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    shapeChanged();
}

// The larger of the two cross scales sets the radius, so the ends stay round. Radius 0.5 and
// height 2 along Y with scale (1, 3, 2) give radius 0.5 * 2 = 1 and half spine 2 * 3 * 0.5 - 1 =
// 2. A height shorter than both ends gives half spine 0, a sphere.
void CapsuleCollider::scaled(Vec3 scale, float& radius, float& halfSpine) const {
    const int axis = static_cast<int>(direction_);
    const float along = scale[axis];
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = radius_ * across;
    halfSpine = std::max(0.0f, height_ * along * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
    float r = 0.0f, h = 0.0f;
    scaled(scale, r, h);
    switch (direction_) {
        case CapsuleDirection::X:
            return std::make_unique<btCapsuleShapeX>(r, 2.0f * h);
        case CapsuleDirection::Z:
            return std::make_unique<btCapsuleShapeZ>(r, 2.0f * h);
        case CapsuleDirection::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, 2.0f * h);
}

bool CapsuleCollider::containsShapePoint(Vec3 point, Vec3 scale) const {
    float r = 0.0f, h = 0.0f;
    scaled(scale, r, h);
    const int axis = static_cast<int>(direction_);
    Vec3 nearest(0.0f);
    // The half spine is never negative, which std::clamp needs for its bounds to be in order.
    nearest[axis] = std::clamp(point[axis], -h, h);
    return glm::length(point - nearest) <= r;
}

}  // namespace tw
