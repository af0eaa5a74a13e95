/*
 * Applies hits to a health value and passes the results on to the animator, the game's CombatHooks
 * and the owner's callbacks. Both damage and takeHit go through one path, which lowers the health
 * first, so every listener reads the new value, and calls die last.
 */
#include "kits/shooter/health.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "kits/fx/hit_flash.h"
#include "kits/minimap/mini_map.h"
#include "kits/shooter/turret.h"
#include "kits/weapons/combat_hooks.h"

namespace tw {

void HealthBase::setCurrent(float health) {
    if (!std::isfinite(health)) {
        log::warn("health: a value that is not a number was ignored");
        return;
    }
    // The inner max keeps the clamp's bounds in order when maximum is negative.
    current_ = std::clamp(health, 0.0f, std::max(maximum, 0.0f));
}

void HealthBase::damage(float amount, GameObject* attacker) {
    takeHit(Hit{.damage = amount, .attacker = attacker});
}

void HealthBase::takeHit(const Hit& hit) {
    if (!std::isfinite(hit.damage)) {
        log::warn("health: a hit with a damage that is not a number was ignored");
        return;
    }
    if (!alive()) return;  // one death, one kill
    GameObject& self = gameObject();
    const bool enemy = self.compareTag("Enemy");
    const bool headShot = enemy && hit.collider && hit.collider->gameObject().compareTag("head");
    // A head shot takes all the health that is left, whatever damage the hit carries; a negative
    // damage counts as 0 and cannot heal.
    const float amount = headShot ? current() : std::max(hit.damage, 0.0f);
    current_ = std::max(current() - amount, 0.0f);

    CombatHooks& hooks = Combat::hooks();
    if (enemy) {
        if (auto* animator = self.getComponent<Animator>()) animator->setTrigger("hit");
        hooks.enemyHit(self);
        if (headShot) hooks.headShot(self);
    }
    fx::HitFlash::flashOn(self);
    if (onDamage) onDamage(hit);
    // Health is read again after onDamage, so a callback that heals above 0 prevents the death.
    if (!alive()) die();
}

void HealthBase::die() {
    GameObject& self = gameObject();
    CombatHooks& hooks = Combat::hooks();
    if (self.compareTag("Enemy")) {
        hooks.addKill();
        if (auto* animator = self.getComponent<Animator>()) animator->setTrigger("death");
        for (Turret* turret : self.getComponentsInChildren<Turret>(true))
            turret->stop();
        for (MapIcon* icon : self.getComponentsInChildren<MapIcon>(true))
            icon->removeIcon();
        hooks.enemyDied(self);
    }
    // A won mission holds back only the game's hook; onDeath still runs.
    if (self.compareTag("Player") && !hooks.missionWon()) hooks.shooterPlayerDied(self);
    if (onDeath) onDeath();
}

}  // namespace tw
