// destroySelf: removes its object (with its children) `waitingTimeToHide` seconds of game
// time after the component is switched on, also when its object becomes active with the
// component enabled. The combat rules switch it on for dead enemies, so their bodies vanish.
#pragma once

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace tw {

class destroySelf : public Behaviour {
public:
    // --- Configured by the scene.
    float waitingTimeToHide = 0.0f;  // seconds

    // The removal sequence.
    Task destroyBody();

    void onEnable() override;
};

}  // namespace tw
