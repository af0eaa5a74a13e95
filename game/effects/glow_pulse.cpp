/*
 * Saves each material's emission settings, then drives their strength from one shared phase until
 * the saved values are put back. Enabling fills the list that updates write through and disabling
 * empties it, so each enable captures afresh.
 */
#include "game/effects/glow_pulse.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "game/effects/effect_clock.h"

namespace tw {

namespace {
constexpr const char* kEmission = "_EMISSION";
}

void GlowPulse::onEnable() {
    glowing_.clear();
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        const auto& m = r->material();
        glowing_.push_back(
            {m, m->emissionColor, m->emissionStrength, m->isKeywordEnabled(kEmission)});
        m->emissionColor = glowColor;
        m->enableKeyword(kEmission);
    }
    elapsed_ = 0.0f;
    apply();
}

void GlowPulse::update() {
    // Wrapping keeps the phase below one period however long the glow runs; the test keeps fmod
    // from a zero divisor.
    if (periodSeconds > 0.0f)
        elapsed_ = std::fmod(elapsed_ + effectDeltaSeconds(true), periodSeconds);
    apply();
}

void GlowPulse::apply() {
    // Starts at its dimmest and swells along a cosine, so the light breathes without jumps.
    const float swell =
        periodSeconds > 0.0f ? 0.5f * (1.0f - std::cos(kTwoPi * elapsed_ / periodSeconds)) : 1.0f;
    // With the defaults, 0.3 s into 1.2 s gives swell 0.5 and strength 0.2 + 1.4 * 0.5 = 0.9.
    strength_ = minStrength + (maxStrength - minStrength) * swell;
    for (const Glowing& g : glowing_)
        g.material->emissionStrength = strength_;
}

void GlowPulse::onDisable() {
    for (const Glowing& g : glowing_) {
        g.material->emissionColor = g.emissionColor;
        g.material->emissionStrength = g.emissionStrength;
        if (!g.hadKeyword) g.material->disableKeyword(kEmission);
    }
    glowing_.clear();
}

}  // namespace tw
