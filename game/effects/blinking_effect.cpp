/*
 * Switches one graphic's alpha between two levels on a repeating clock: onEnable records the
 * current alpha as the lit level, update advances the clock and hands the phase to show, and
 * onDisable writes the lit level back.
 */
#include "game/effects/blinking_effect.h"

#include <algorithm>
#include <cmath>

#include "game/effects/effect_clock.h"

namespace tw {

ui::Graphic* BlinkingEffect::graphic() const {
    if (ui::Graphic* g = target.get()) return g;
    return getComponent<ui::Graphic>();
}

void BlinkingEffect::onEnable() {
    elapsed_ = 0.0f;
    if (ui::Graphic* g = graphic()) litAlpha_ = g->color.a;
    lit_ = true;
}

void BlinkingEffect::update() {
    const bool blinking = periodSeconds > 0.0f && (!blinkWhile || blinkWhile());
    if (!blinking) {
        elapsed_ = 0.0f;
        show(true);
        return;
    }
    // With a period of 0.8, 0.7 elapsed plus a 0.2 s frame wraps to 0.1, which is lit again.
    elapsed_ = std::fmod(elapsed_ + effectDeltaSeconds(true), periodSeconds);
    show(elapsed_ < 0.5f * periodSeconds);
}

void BlinkingEffect::onDisable() {
    show(true);
}

void BlinkingEffect::show(bool lit) {
    lit_ = lit;
    ui::Graphic* g = graphic();
    if (!g) return;
    g->color.a = lit ? litAlpha_ : litAlpha_ * std::clamp(dimAlpha, 0.0f, 1.0f);
}

}  // namespace tw
