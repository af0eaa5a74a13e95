/*
 * play() begins the slide at once on an active object, or leaves a flag that onEnable picks up.
 * begin() saves the home position and jumps to the offset, update() works out each position from
 * home, and finish() puts the object exactly there when time runs out or it is disabled.
 */
#include "game/effects/slide_in_effect.h"

#include <algorithm>

#include "game/effects/effect_clock.h"

namespace tw {

void SlideInEffect::play() {
    // Beginning again in mid-slide would save the displaced position as home.
    if (sliding_) return;
    if (isActiveAndEnabled()) {
        begin();
    } else {
        waiting_ = true;
    }
}

void SlideInEffect::onEnable() {
    if (waiting_ || playOnEnable) begin();
}

void SlideInEffect::begin() {
    waiting_ = false;
    sliding_ = true;
    elapsed_ = 0.0f;
    home_ = transform().localPosition();
    transform().setLocalPosition(home_ + fromOffset);
}

void SlideInEffect::update() {
    if (!sliding_) return;
    elapsed_ += effectDeltaSeconds(true);
    const float moving = elapsed_ - std::max(delaySeconds, 0.0f);
    if (moving <= 0.0f) return;
    if (seconds <= 0.0f || moving >= seconds) {
        finish();
        return;
    }
    const float u = 1.0f - moving / seconds;
    // Halfway through the time u is 0.5 and left is 0.125, so seven eighths of the way is already
    // done.
    const float left = u * u * u;  // cubic ease-out: what is left of the way
    transform().setLocalPosition(home_ + fromOffset * left);
}

void SlideInEffect::onDisable() {
    if (sliding_) finish();
}

void SlideInEffect::finish() {
    sliding_ = false;
    transform().setLocalPosition(home_);
}

}  // namespace tw
