// Graphic: an interface element that draws (an image or a text). Its opacity on screen is its
// colour's opacity times its cross-fade factor times the opacity of the canvas groups above it.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace tw::ui {

class UiSystem;

class Graphic : public Component {
public:
    Color color = kColorWhite;
    // Takes presses where it is drawn, and so keeps them from what lies behind it.
    bool raycastTarget = true;

    // Fades the cross-fade factor from its present value to `alpha` (0..1) over
    // `durationSeconds` of game time, or of real time with `ignoreTimeScale`. Asking again for
    // the target of the fade under way lets that fade go on, so a request repeated each frame
    // still arrives on time; a new target starts a new fade from where the factor is. On an
    // inactive or disabled graphic, or with no duration, the factor takes the target at once.
    void crossFadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale);
    // The cross-fade factor: 1 until a cross-fade changes it.
    float fadeAlpha() const { return fadeAlpha_; }
    bool isFading() const { return fading_; }

    void onDisable() override;  // a fade under way stops where it is

protected:
    Graphic() = default;

private:
    friend class UiSystem;
    // Moves the fade on; false once it has ended.
    bool advanceFade(float scaledSeconds, float unscaledSeconds);

    float fadeAlpha_ = 1.0f;
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fadeUnscaled_ = false;
    bool fading_ = false;
    bool listed_ = false;  // on the interface system's list of fades
};

}  // namespace tw::ui
