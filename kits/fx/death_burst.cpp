/*
 * Plays one of two effects on first activation, then destroys its object.
 */
#include "kits/fx/death_burst.h"

#include "engine/core/game_object.h"
#include "kits/fx/effects.h"

namespace tw::fx {

void DeathBurst::burst() {
    const Vec3 at = transform().position() + offset;
    if (look == Look::Puff) {
        poof(at);
    } else {
        // With water at 1, a middle at 3 is 2 m up, under 2.5.
        explosion(at, scale, trim, at.y - waterLevel() < waterHeight);
    }
}

void DeathBurst::onEnable() {
    if (done_) return;
    done_ = true;
    burst();
    destroy(gameObject());
}

}  // namespace tw::fx
