// ScrollingLayer: one layer of a menu's moving background (far clouds, near waves). The layer
// slides left at its own speed and jumps back by one tile width whenever it has gone that far,
// so a layer made of two copies of its picture side by side scrolls without end. Layers at
// different speeds give depth. Runs in real time; switched off, the layer goes back to where
// it started.
#pragma once

#include "engine/core/component.h"

namespace tw {

class ScrollingLayer : public Behaviour {
public:
    float speed = 30.0f;        // local units a second (reference pixels on a canvas), leftwards
    float tileWidth = 1280.0f;  // width of one copy of the picture, same units
    bool realTime = true;       // false: follows game time and stops while paused

    // How far the layer has scrolled from its start, in [0, tileWidth).
    float offset() const { return offset_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    Vec3 start_{0.0f};
    float offset_ = 0.0f;
};

}  // namespace tw
