/*
 * Each graphic holds the state of one linear fade: crossFadeAlpha sets it up and registers the
 * graphic with the interface system, and advanceFade moves it on.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace tw::ui {

void Graphic::crossFadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // A change of clock alone restarts the fade from the present factor, with the full duration.
    if (fading_ && alpha == fadeTo_ && ignoreTimeScale == fadeUnscaled_) return;
    // The negated test also catches NaN, so advanceFade never divides by it or by zero.
    if (alpha == fadeAlpha_ || !(durationSeconds > 0.0f) || !isActiveAndEnabled()) {
        fadeAlpha_ = alpha;
        fading_ = false;
        return;
    }
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeDuration_ = durationSeconds;
    fadeElapsed_ = 0.0f;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    gameObject().scene().runtime().system<UiSystem>().addFade(*this);
}

void Graphic::onDisable() {
    fading_ = false;
}

bool Graphic::advanceFade(float scaledSeconds, float unscaledSeconds) {
    // onDisable clears only the flag, so a stopped fade reports its end here.
    if (!fading_) return false;
    fadeElapsed_ += fadeUnscaled_ ? unscaledSeconds : scaledSeconds;
    // Frame lengths are floats: a fade ten microseconds short of its end has ended.
    if (fadeElapsed_ + 1e-5f >= fadeDuration_) {
        fadeAlpha_ = fadeTo_;
        fading_ = false;
        return false;
    }
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * (fadeElapsed_ / fadeDuration_);
    return true;
}

}  // namespace tw::ui
