#include "game/hud/enemy_health_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "kits/shooter/health.h"
#include "kits/weapons/hit_points.h"

namespace tw {

void enemyHealthBar::awake() {
    healthBar = getComponent<ui::Image>();
}

void enemyHealthBar::findHealth() {
    searched_ = true;
    if (HealthBase* h = gameObject().getComponentInParent<HealthBase>(true)) {
        health_ = h;
        return;
    }
    if (HitPoints* p = gameObject().getComponentInParent<HitPoints>(true)) {
        hitPoints_ = p;
        maxHealth = static_cast<float>(std::max(p->hitPoints, 1));
    }
}

void enemyHealthBar::update() {
    if (!searched_) findHealth();
    if (const HealthBase* h = health_.get()) {
        maxHealth = h->maximum;
        currentHealth = h->current();
    } else if (const HitPoints* p = hitPoints_.get()) {
        currentHealth = static_cast<float>(std::max(p->hitPoints, 0));
    } else {
        return;
    }
    const float share = std::clamp(shown(), 0.0f, 1.0f);
    if (ui::Image* image = healthBar.get()) image->setFillAmount(share);
    if (GameObject* f = fill.get()) {
        // A dead enemy's bar goes: no empty slab floats over its body. The fill is hidden
        // rather than squeezed to nothing, as a mesh of no width has no faces to light.
        const bool alive = share > 0.0f;
        if (MeshRenderer* back = getComponent<MeshRenderer>(); back && back->enabled() != alive)
            back->setEnabled(alive);
        if (f->activeSelf() != alive) f->setActive(alive);
        if (share > 0.0f) {
            Transform& t = f->transform();
            const Vec3 scale = t.localScale();
            const Vec3 at = t.localPosition();
            t.setLocalScale({share, scale.y, scale.z});
            t.setLocalPosition({-0.5f * fillLength * (1.0f - share), at.y, at.z});
        }
    }
}

}  // namespace tw
