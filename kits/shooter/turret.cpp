/*
 * Each update settles on a target, turns the turret towards it, then decides whether to shoot.
 * findTarget chooses, take caches the target with its collider and life, and stillValid checks
 * that cache between timed searches. Since the turn comes before the aim check, a turret that
 * comes into line can fire in the same frame.
 */
#include "kits/shooter/turret.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "kits/weapons/damageable.h"

namespace tw {

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    // The tiny-angle test also keeps the division below away from zero. With 90 degrees to go and
    // 9 allowed, slerp gets a share of 0.1.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    if (maxDegrees <= 0.0f) return from;
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

void Turret::stop() {
    fireSwitch = false;
    setEnabled(false);
}

namespace {

// The Damageable that decides whether `object` is alive, with the component that owns it.
Damageable* lifeOf(GameObject& object, Component*& owner) {
    // The search includes parents, so a tagged child part is judged by the life of the object
    // above it.
    auto* life = object.getComponentInParent<Damageable>();
    owner = dynamic_cast<Component*>(life);
    return life;
}

}  // namespace

GameObject* Turret::findTarget() {
    const Vec3 own = transform().position();
    const GameObject& ownRoot = transform().root().gameObject();
    GameObject* best = nullptr;
    float bestSquared = range * range;
    for (const std::string& tag : targetTags) {
        for (GameObject* candidate : runtime().findWithTag(tag)) {
            const Vec3 d = candidate->transform().position() - own;
            const float squared = glm::dot(d, d);
            // The limit starts at range squared and shrinks with each find; an equal distance
            // passes, so the later of two ties wins.
            if (squared > bestSquared) continue;
            // Skips whatever shares the turret's root, so it never targets its own vehicle or
            // carrier.
            if (&candidate->transform().root().gameObject() == &ownRoot) continue;
            Component* owner = nullptr;
            if (Damageable* life = lifeOf(*candidate, owner); life && !life->alive()) continue;
            best = candidate;
            bestSquared = squared;
        }
    }
    return best;
}

bool Turret::stillValid(GameObject& target) {
    if (!target.activeInHierarchy()) return false;
    // The owner reference is tested first because targetLife_ is a raw pointer, which must not be
    // followed once its component is gone.
    if (targetLife_ && (!targetLifeOwner_ || !targetLife_->alive())) return false;
    const Vec3 d = target.transform().position() - transform().position();
    return glm::dot(d, d) <= range * range;
}

void Turret::take(GameObject* target) {
    target_ = target;
    targetCollider_ = target ? target->getComponent<Collider>() : nullptr;
    Component* owner = nullptr;
    targetLife_ = target ? lifeOf(*target, owner) : nullptr;
    targetLifeOwner_ = owner;
}

void Turret::update() {
    const double now = time().timeExact();
    GameObject* aimed = target_.get();
    if (now >= nextSearch_ || !aimed || !stillValid(*aimed)) {
        aimed = findTarget();
        // Taking null as well clears the cached collider and life of a target that has gone.
        if (aimed != target_.get() || !aimed) take(aimed);
        nextSearch_ = now + static_cast<double>(retargetSeconds);
    }
    if (!aimed) return;
    const Collider* collider = targetCollider_.get();
    const Vec3 aimPoint = collider && collider->inWorld() && collider->isActiveAndEnabled()
                              ? collider->bounds().center
                              : aimed->transform().position();
    const Vec3 toTarget = aimPoint - transform().position();
    if (glm::length(toTarget) < 1e-4f) return;
    const Quat wanted = lookRotation(toTarget);
    transform().setRotation(
        rotateTowards(transform().rotation(), wanted, turnDegreesPerSecond * time().deltaTime()));

    // Written as a negated test so that a fire rate that is not a number also holds fire.
    if (!fireSwitch || !(weapon.fireRate > 0.0f)) return;
    if (angleBetween(transform().rotation(), wanted) > aimToleranceDegrees) return;
    if (!clock_.ready(now)) return;
    clock_.fired(now, weapon.fireRate);
    const Transform& from = muzzle ? muzzle->transform() : transform();
    const ShotResult shot = fireShot(weapon, from.position(), from.forward(), &gameObject());
    showShot(shot, weapon, from.position(), gameObject());
    ++shotsFired_;
    if (onShot) onShot(shot);
}

}  // namespace tw
