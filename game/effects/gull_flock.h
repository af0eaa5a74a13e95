// GullFlock: a flock of gulls wheeling over the sea (the menus, the open-sea levels). It makes
// its gulls as children of its object when it wakes (each a small white mesh that flaps) and
// flies them with a Flock each frame in game time, so they hold still while the game is
// paused. The masts it is given are poles the gulls keep clear of.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/effects/flock.h"

namespace tw {

class GullFlock : public Behaviour {
public:
    FlockDef flight;  // its center is taken from this object's position when it wakes
    std::vector<Ref<GameObject>> masts;  // each a pole from the object's position upwards
    float mastRadius = 0.4f;             // metres
    float mastHeight = 16.0f;            // metres above the mast object's position
    Color gullColor{0.96f, 0.96f, 0.94f, 1.0f};
    float flapsPerSecond = 2.5f;

    const Flock* flock() const { return flock_.get(); }
    const std::vector<Ref<GameObject>>& gulls() const { return gulls_; }

    void awake() override;
    void update() override;

private:
    std::unique_ptr<Flock> flock_;
    std::vector<Ref<GameObject>> gulls_;
    std::vector<FlockObstacle> obstacles_;  // refilled each frame from the masts
    float flapTime_ = 0.0f;
};

}  // namespace tw
