/*
 * Builds a Bullet box from half the scaled edge lengths and tests points against those same half
 * lengths. The setters store the new value before calling shapeChanged.
 */
#include "engine/physics/box_collider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/physics/bullet_convert.h"

namespace tw {

BoxCollider::BoxCollider(const BoxColliderDef& def)
    : Collider(def.isTrigger), center_(def.center), size_(glm::abs(def.size)) {}

void BoxCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    size_ = glm::abs(size);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
    const Vec3 half = size_ * scale * 0.5f;
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps its margin inside the box; thin boxes need a thinner margin.
    const float thinnest = std::min({half.x, half.y, half.z});
    // With a half thickness of 0.02 and a margin of 0.04, 0.02 < 0.08 holds and the margin becomes
    // 0.01. The 1e-4 floor keeps a margin set here above zero.
    if (thinnest < 2.0f * box->getMargin()) box->setMargin(std::max(thinnest * 0.5f, 1e-4f));
    return box;
}

bool BoxCollider::containsShapePoint(Vec3 point, Vec3 scale) const {
    const Vec3 half = size_ * scale * 0.5f;
    const Vec3 d = glm::abs(point);
    return d.x <= half.x && d.y <= half.y && d.z <= half.z;
}

}  // namespace tw
