// enemyHealthBar: shows an enemy's health on its bar. The health is the first health (shooter
// package) or hit points (weapon and tank packages) on the bar's object or above it, read each
// frame: `currentHealth` over `maxHealth` (the health's maximum, or the hit points the enemy had
// when the bar first saw it). The bar is an interface image on the same object, whose fill
// follows the health, or a bar in the world, whose `fill` child is shortened along its x axis
// towards its left end (the end at -fillLength / 2 of the bar). A dead enemy's bar in the
// world is hidden whole (its own mesh and the fill) until it has health again.
// Without a health above it the bar stays as the scene made it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace tw {

class HealthBase;
class HitPoints;

class enemyHealthBar : public Behaviour {
public:
    // --- Configured by the scene (for a bar in the world).
    Ref<GameObject> fill;     // the coloured part that shortens; its full length along x is
    float fillLength = 1.0f;  // this many of the bar's local units, centred on the bar

    void awake() override;
    void update() override;

    // The share of health shown now, 0 to 1.
    float shown() const { return maxHealth > 0.0f ? currentHealth / maxHealth : 1.0f; }

private:
    void findHealth();

    float maxHealth = 0.0f;
    float currentHealth = 0.0f;
    Ref<ui::Image> healthBar;
    Ref<HealthBase> health_;
    Ref<HitPoints> hitPoints_;
    bool searched_ = false;
};

}  // namespace tw
