// Health and CharacterHealth: the third-person shooter package's health (float points), on
// enemies and on the on-foot player. They carry the game's damage and death rules:
//
//   - An object tagged "Enemy" that takes damage fires "hit" on its animator and tells the
//     game (CombatHooks::enemyHit). A hit on a collider tagged "head" kills it at once
//     (CombatHooks::headShot).
//   - An object tagged "Enemy" that dies counts one kill (CombatHooks::addKill), fires "death"
//     on its animator, stops the turrets below it, removes its map icon and tells the game
//     (CombatHooks::enemyDied).
//   - An object tagged "Player" that dies while the mission is not won tells the game
//     (CombatHooks::shooterPlayerDied).
//   - Every hit that lands flashes the object's fx::HitFlash, if it has one.
//
// Death happens once, on the hit that takes the health from above 0 to 0; a dead health
// ignores further hits (healing above 0 makes it alive again). Current health never drops
// below 0.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "kits/weapons/damageable.h"

namespace tw {

class HealthBase : public Behaviour, public Damageable {
public:
    float maximum = 100.0f;  // the current health starts here
    // Called for every hit taken (after the health dropped) and once on each death.
    std::function<void(const Hit&)> onDamage;
    std::function<void()> onDeath;

    float current() const { return current_.value_or(maximum); }
    // Sets the current health, kept within 0..maximum; it kills nobody (use damage for that).
    void setCurrent(float health);
    // Back to full health.
    void restore() { setCurrent(maximum); }
    bool alive() const override { return current() > 0.0f; }

    // Takes `amount` health points (negative counts as 0) from `attacker` (may be null).
    void damage(float amount, GameObject* attacker = nullptr);
    void takeHit(const Hit& hit) override;

protected:
    HealthBase() = default;

private:
    void die();
    std::optional<float> current_;  // unset: full, so that a scene may set maximum after adding
};

// The health of an enemy (or anything else that can be shot).
class Health final : public HealthBase {};

// The health of the on-foot player.
class CharacterHealth final : public HealthBase {};

}  // namespace tw
