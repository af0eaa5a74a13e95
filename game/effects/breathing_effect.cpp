#include "game/effects/breathing_effect.h"

#include <cmath>

#include "game/effects/effect_clock.h"

namespace tw {

void BreathingEffect::onEnable() {
    restScale_ = transform().localScale();
    elapsed_ = 0.0f;
}

void BreathingEffect::update() {
    if (periodSeconds <= 0.0f) return;
    elapsed_ = std::fmod(elapsed_ + effectDeltaSeconds(true), periodSeconds);
    // 0 at rest, 1 at the top of the breath; a cosine so it eases at both ends.
    const float breath = 0.5f * (1.0f - std::cos(kTwoPi * elapsed_ / periodSeconds));
    transform().setLocalScale(restScale_ * (1.0f + amount * breath));
}

void BreathingEffect::onDisable() {
    transform().setLocalScale(restScale_);
}

}  // namespace tw
