// Rainfall: rain round the camera — thin streaks falling slantwise with the wind, seen only
// where frames are drawn (particles: nothing is made in a headless run). It keeps up a fall of
// `dropsPerSecond` in a box round the main camera, fewer at low graphics
// (ParticleSystem::share), and stops with the game's time when it is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class Rainfall : public Behaviour {
public:
    float dropsPerSecond = 450.0f;  // at high graphics
    float fallSpeed = 16.0f;        // metres per second down
    Vec3 wind{4.0f, 0.0f, 1.5f};    // metres per second across
    float radius = 22.0f;           // metres round the camera where drops fall
    float height = 14.0f;           // metres above the camera they start

    void update() override;

private:
    float owed_ = 0.0f;  // drops due but not yet set off (a frame sets off whole drops)
};

}  // namespace tw
