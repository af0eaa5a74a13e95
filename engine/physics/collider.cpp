/*
 * Connects a collider's component life cycle to the physics world: enabling hands it over, and
 * disabling, destruction and shape changes are passed on only while world_ is set.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tw {

namespace {
std::uint32_t gNextColliderId = 1;
}

Collider::Collider(bool isTrigger) : id_(gNextColliderId++), isTrigger_(isTrigger) {}

Collider::~Collider() {
    if (world_) world_->colliderDisabled(*this, false);
}

void Collider::onEnable() {
    gameObject().scene().system<PhysicsWorld>().colliderEnabled(*this);
}

void Collider::onDisable() {
    if (world_) world_->colliderDisabled(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    PhysicsWorld* world = world_;
    if (!world) {
        isTrigger_ = trigger;
        return;
    }
    // The world must remove the collider while the flag still has its old value. Exit callbacks
    // can run during the removal and disable this component, so its state is checked again before
    // it goes back in.
    world->colliderDisabled(*this);
    isTrigger_ = trigger;
    if (isActiveAndEnabled()) world->colliderEnabled(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderReshaped(*this);
}

Vec3 Collider::shapeScale() const {
    return glm::abs(transform().lossyScale());
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    if (!shape_) return {t.position(), Vec3(0.0f)};
    btVector3 lo, hi;
    // The scale is already built into the shape, so only the centre goes through the full
    // transform; the shape itself needs just position and rotation.
    shape_->getAabb(toBt(t.transformPoint(localCenter()), t.rotation()), lo, hi);
    const Vec3 min = toVec(lo), max = toVec(hi);
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

Transform& Collision::transform() const {
    return collider->transform();
}

}  // namespace tw
