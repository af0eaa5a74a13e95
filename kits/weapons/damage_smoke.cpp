/*
 * Compares current hit points with those recorded at start and emits puffs at a rate that grows
 * with the damage.
 */
#include "kits/weapons/damage_smoke.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "kits/fx/effects.h"
#include "kits/weapons/hit_points.h"

namespace tw {

void DamageSmoke::awake() {
    if (!ParticleSystem::forDrawing(gameObject().scene())) setEnabled(false);
}

void DamageSmoke::start() {
    points_ = gameObject().getComponent<HitPoints>();
    full_ = points_ ? points_->hitPoints : 0;
}

void DamageSmoke::update() {
    smoking_ = false;
    HitPoints* p = points_.get();
    // No smoke without starting points, nor once the object is dead.
    if (!p || full_ <= 0 || p->hitPoints <= 0) return;
    const float left = static_cast<float>(p->hitPoints) / static_cast<float>(full_);
    if (left >= from) return;
    smoking_ = true;
    const float hurt = std::clamp(1.0f - left / from, 0.0f, 1.0f);
    // Fractions of a puff carry over between frames, so the rate holds at any frame rate. At 0.3
    // left, hurt is 0.5, giving 4.05 puffs per second.
    due_ += time().deltaTime() * puffsPerSecond * (0.35f + 0.65f * hurt);
    const Vec3 at = transform().transformPoint(offset);
    for (; due_ >= 1.0f; due_ -= 1.0f)
        fx::smoke(at, Vec3(0.0f), hurt);
}

}  // namespace tw
