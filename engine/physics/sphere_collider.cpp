/*
 * Supplies a ball's Bullet shape and point test, both through scaledRadius so that they agree on
 * size; the setters report each change through shapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace tw {

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : Collider(def.isTrigger), center_(def.center), radius_(std::abs(def.radius)) {}

void SphereCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

float SphereCollider::scaledRadius(Vec3 scale) const {
    // A radius of 0.5 under scale (1, 3, 2) gives 1.5.
    return radius_ * std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(scaledRadius(scale));
}

bool SphereCollider::containsShapePoint(Vec3 point, Vec3 scale) const {
    // The point must be relative to the ball's centre, as center_ is not subtracted here.
    return glm::length(point) <= scaledRadius(scale);
}

}  // namespace tw
