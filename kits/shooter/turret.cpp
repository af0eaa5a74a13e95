#include "kits/shooter/turret.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "kits/weapons/damageable.h"

namespace tw {

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    if (maxDegrees <= 0.0f) return from;
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

Vec3 aimPointOf(const GameObject& object) {
    if (const auto* collider = object.getComponent<Collider>(); collider && collider->inWorld()) {
        return collider->bounds().center;
    }
    return object.transform().position();
}

void Turret::stop() {
    fireSwitch = false;
    setEnabled(false);
}

GameObject* Turret::findTarget() {
    const Vec3 own = transform().position();
    const GameObject& ownRoot = transform().root().gameObject();
    GameObject* best = nullptr;
    float bestDistance = range;
    for (const std::string& tag : targetTags) {
        for (GameObject* candidate : runtime().findWithTag(tag)) {
            if (&candidate->transform().root().gameObject() == &ownRoot) continue;
            if (auto* life = candidate->getComponentInParent<Damageable>();
                life && !life->alive()) {
                continue;
            }
            const float d = glm::length(aimPointOf(*candidate) - own);
            if (d <= bestDistance) {
                best = candidate;
                bestDistance = d;
            }
        }
    }
    return best;
}

void Turret::update() {
    GameObject* aimed = findTarget();
    target_ = aimed;
    if (!aimed) return;
    const Vec3 toTarget = aimPointOf(*aimed) - transform().position();
    if (glm::length(toTarget) < 1e-4f) return;
    const Quat wanted = lookRotation(toTarget);
    transform().setRotation(
        rotateTowards(transform().rotation(), wanted, turnDegreesPerSecond * time().deltaTime()));

    if (!fireSwitch || !(weapon.fireRate > 0.0f)) return;
    if (angleBetween(transform().rotation(), wanted) > aimToleranceDegrees) return;
    const double now = time().timeExact();
    if (!clock_.ready(now)) return;
    clock_.fired(now, weapon.fireRate);
    const Transform& from = muzzle ? muzzle->transform() : transform();
    const ShotResult shot = fireShot(weapon, from.position(), from.forward(), &gameObject());
    ++shotsFired_;
    if (onShot) onShot(shot);
}

}  // namespace tw
