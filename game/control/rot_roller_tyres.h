// rotRollerTyres: turns its object (a roller, a wheel) about its own x axis with the stick's
// "Vertical" axis: 400 degrees a second at full deflection, backwards when pulled back.
#pragma once

#include "engine/core/component.h"

namespace tw {

class rotRollerTyres : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20.0f * 20.0f;

    void update() override;
};

}  // namespace tw
