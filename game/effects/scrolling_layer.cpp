/*
 * Keeps a running distance wrapped to one tile and sets the layer's position afresh each frame
 * from the place saved on enable, which onDisable puts back.
 */
#include "game/effects/scrolling_layer.h"

#include <cmath>

#include "game/effects/effect_clock.h"

namespace tw {

void ScrollingLayer::onEnable() {
    start_ = transform().localPosition();
    offset_ = 0.0f;
}

void ScrollingLayer::update() {
    if (tileWidth <= 0.0f) return;
    // fmod keeps the sign: an offset of 10 and a step of -30 give -20, which the next line turns
    // into 1260 for a 1280 tile.
    offset_ = std::fmod(offset_ + speed * effectDeltaSeconds(realTime), tileWidth);
    if (offset_ < 0.0f) offset_ += tileWidth;  // a layer may scroll right as well
    transform().setLocalPosition(start_ - Vec3{offset_, 0.0f, 0.0f});
}

void ScrollingLayer::onDisable() {
    transform().setLocalPosition(start_);
}

}  // namespace tw
