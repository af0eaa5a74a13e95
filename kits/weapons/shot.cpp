/*
 * Fires a weapon's shot, passes on the push and damage of what it strikes, and draws the flash,
 * tracer and strike. fireShot bends the aim by the spread, then either casts a ray and delivers
 * the hit at once, or creates a Projectile that later calls castIgnoring, showStrike and
 * deliverHit itself. The shooter is reduced to its root first, because castIgnoring compares roots
 * by address. showShot only draws, working from the finished ShotResult, so it comes after
 * fireShot.
 */
#include "kits/weapons/shot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/fx/effects.h"
#include "kits/weapons/damageable.h"
#include "kits/weapons/projectile.h"

namespace tw {

namespace {

const GameObject& rootOf(const GameObject& object) {
    const Transform* t = &object.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject();
}

GameObject* rootOf(GameObject* object) {
    if (!object) return nullptr;
    return const_cast<GameObject*>(&rootOf(*object));
}

}  // namespace

// `shooterRoot` must be the top of its hierarchy: a struck object is compared by its root, so a
// child passed here would match nothing and its own colliders would be struck. The full list is
// cast only when the shooter's collider comes first.
std::optional<RaycastHit> castIgnoring(const Ray& ray, float range, std::uint32_t layerMask,
                                       const GameObject* shooterRoot) {
    auto first = Physics::raycast(ray, range, layerMask);
    if (!first || !shooterRoot || &rootOf(first->gameObject()) != shooterRoot) return first;
    // The nearest collider is the shooter's own: look further along the same ray.
    for (RaycastHit& hit : Physics::raycastAll(ray, range, layerMask)) {
        if (&rootOf(hit.gameObject()) != shooterRoot) return hit;
    }
    return std::nullopt;
}

// Within about 8 degrees of the vertical the cross product with up gets close to zero, so the
// right axis serves for the tilt there.
Vec3 spreadDirection(Vec3 forward, float spreadDegrees) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return kVecForward;
    const Vec3 f = forward / length;
    // Written as a negation so that a NaN spread also fires straight; no random number is drawn
    // then.
    if (!(spreadDegrees > 0.0f)) return f;
    // Tilt away from the forward by up to the spread, then roll the tilt round the forward.
    const Vec3 side = std::abs(f.y) < 0.99f ? glm::normalize(glm::cross(f, kVecUp)) : kVecRight;
    // Even in angle, not in area, so shots gather towards the middle.
    const float tilt = random().range(0.0f, spreadDegrees);
    const float roll = random().range(0.0f, 360.0f);
    return glm::normalize(angleAxis(roll, f) * (angleAxis(tilt, side) * f));
}

void deliverHit(const RaycastHit& hit, const WeaponDef& weapon, GameObject* attacker,
                Vec3 direction) {
    // The push comes first, since takeHit can run a death that removes the object. It does not
    // depend on finding a Damageable.
    if (Rigidbody* body = hit.rigidbody(); body && weapon.impulse > 0.0f) {
        body->addForce(direction * weapon.impulse, ForceMode::Impulse);
    }
    auto* target = hit.gameObject().getComponentInParent<Damageable>();
    if (!target) return;
    target->takeHit(Hit{.damage = weapon.damage,
                        .attacker = attacker,
                        .collider = hit.collider,
                        .point = hit.point,
                        .direction = direction});
}

// A tag on a parent between the object and its root is not seen.
bool isEnemy(const GameObject& object) {
    return object.compareTag("Enemy") || rootOf(object).compareTag("Enemy");
}

void showStrike(const RaycastHit& hit) {
    if (hit.gameObject().compareTag("water")) {
        fx::splash({hit.point.x, fx::waterLevel(), hit.point.z}, 0.5f);
    } else {
        fx::sparks(hit.point, hit.normal);
    }
}

void showShot(const ShotResult& shot, const WeaponDef& weapon, Vec3 muzzle,
              const GameObject& shooter) {
    // A tracer runs out of sight at most this far when it strikes nothing.
    constexpr float kLongestTracer = 150.0f;
    const fx::Side side = isEnemy(shooter) ? fx::Side::Theirs : fx::Side::Ours;
    // Damage 10 gives 1, 20 about 1.41, 40 or more the cap of 2, and less than 4.9 the floor of
    // 0.7. The weapon's own scale multiplies after the clamp, so it can go outside these limits.
    const float scale = std::clamp(std::sqrt(std::max(weapon.damage, 0.0f) / 10.0f), 0.7f, 2.0f) *
                        std::max(weapon.muzzleFlashScale, 0.0f);
    fx::muzzleFlash(muzzle, shot.direction, side, scale);
    if (weapon.kind != ShotKind::HitScan) return;
    const Vec3 end = shot.hit
                         ? shot.hit->point
                         : shot.origin + shot.direction * std::min(weapon.range, kLongestTracer);
    fx::tracer(muzzle, end, side);
    if (shot.hit) showStrike(*shot.hit);
}

ShotResult fireShot(const WeaponDef& weapon, Vec3 origin, Vec3 forward, GameObject* shooter) {
    ShotResult shot;
    shot.origin = origin;
    shot.direction = spreadDirection(forward, weapon.spreadDegrees);
    GameObject* root = rootOf(shooter);
    if (weapon.kind == ShotKind::HitScan) {
        shot.hit = castIgnoring(Ray{origin, shot.direction}, weapon.range, weapon.layerMask, root);
        // The target's death handling may already have run when the caller reads the result.
        if (shot.hit) deliverHit(*shot.hit, weapon, root, shot.direction);
        return shot;
    }
    GameObject& flying =
        runtime().activeScene().create({.name = weapon.name + " shot", .localPosition = origin});
    flying.transform().setRotation(lookRotation(shot.direction));
    shot.projectile = &flying.addComponent<Projectile>();
    // The projectile keeps its own copy of the weapon, so later changes to the list do not reach a
    // shot in flight.
    shot.projectile->launch(weapon, shot.direction * weapon.projectileSpeed, root);
    return shot;
}

}  // namespace tw
