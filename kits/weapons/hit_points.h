// HitPoints: integer hit points reduced by hits, the common part of the weapon package's
// damage receiver and the tank package's tank. A kill happens once, on the hit that takes the
// points to 0 or less; hits on a dead receiver are ignored (raising hitPoints above 0 again
// makes it alive, so it can die, and count, once more). A receiver set to 0 points (or fewer)
// that has not died yet is alive: its first hit kills it. On death it counts the kill by the
// subclass's rule, then runs its own death handling: `onDeath`, the death effect, and the
// removal of its object. Every hit that takes points flashes the object's fx::HitFlash, if
// it has one.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "kits/weapons/damageable.h"

namespace tw {

class HitPoints : public Behaviour, public Damageable {
public:
    int hitPoints = 100;
    // An object (inactive in the scene) moved to where this one died and activated.
    Ref<GameObject> deathEffect;
    bool destroyOnDeath = true;
    float destroyDelaySeconds = 0.0f;  // scaled game seconds after death
    // Called on death, after the kill was counted and before the effect and removal.
    std::function<void(HitPoints&)> onDeath;
    // Called for every hit that takes points off a living receiver (also the one that kills
    // it, before its death), with the whole points taken.
    std::function<void(HitPoints&, int)> onHit;

    // Takes `damage` whole points (negative counts as 0) from `attacker` (may be null).
    void applyDamage(int damage, GameObject* attacker = nullptr);
    // The hit's damage rounded to whole points.
    void takeHit(const Hit& hit) override;
    bool alive() const override { return hitPoints > 0 || !dead_; }
    // Deaths so far (each counted once).
    int deaths() const { return deaths_; }

protected:
    HitPoints() = default;
    // Called first for every hit, also one that a dead receiver then ignores.
    virtual void hitArrived(GameObject* /*attacker*/) {}
    // The kill counting and any rule that comes before the death handling.
    virtual void killed() = 0;

private:
    void die();
    Task removeLater(float seconds);
    int deaths_ = 0;
    bool dead_ = false;  // died, and not raised above 0 points since
};

}  // namespace tw
