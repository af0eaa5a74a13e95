#include "kits/weapons/hit_points.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "kits/fx/hit_flash.h"

namespace tw {

void HitPoints::applyDamage(int damage, GameObject* attacker) {
    hitArrived(attacker);
    // A dead receiver stays dead: a second hit must not count a second kill. Dead is what it
    // died of, not the points alone, so that one set to 0 points still dies of its first hit.
    if (hitPoints > 0) dead_ = false;
    if (dead_) return;
    const int taken = damage > 0 ? damage : 0;
    hitPoints -= taken;
    if (taken > 0) {
        fx::HitFlash::flashOn(gameObject());
        if (onHit) onHit(*this, taken);
    }
    if (hitPoints <= 0) {
        dead_ = true;
        die();
    }
}

void HitPoints::takeHit(const Hit& hit) {
    if (!std::isfinite(hit.damage)) {
        log::warn("a hit with a damage that is not a number was ignored");
        return;
    }
    // Halves round away from zero: 2.5 costs 3 points, 0.4 costs none.
    applyDamage(static_cast<int>(std::lround(hit.damage)), hit.attacker);
}

void HitPoints::die() {
    ++deaths_;
    killed();
    if (onDeath) onDeath(*this);
    if (GameObject* effect = deathEffect.get()) {
        effect->transform().setPosition(transform().position());
        effect->setActive(true);
    }
    if (!destroyOnDeath) return;
    // An inactive object, perhaps switched off in onDeath, is destroyed at once instead of through
    // the delayed sequence.
    if (destroyDelaySeconds > 0.0f && gameObject().activeInHierarchy()) {
        startSequence(removeLater(destroyDelaySeconds));
    } else {
        destroy(gameObject());
    }
}

Task HitPoints::removeLater(float seconds) {
    co_await WaitSeconds{seconds};
    destroy(gameObject());
}

}  // namespace tw
