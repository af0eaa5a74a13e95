// WaterSplash: on a trigger volume of water, splashes where a body falls into it (a soldier,
// a rider, a piece of a wreck): a splash of `scale` at the body's place on the water. Only
// for the eye; where nothing is drawn it does nothing.
#pragma once

#include "engine/core/component.h"

namespace tw::fx {

class WaterSplash : public Behaviour {
public:
    float scale = 1.0f;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace tw::fx
