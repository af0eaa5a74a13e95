// WaterSplash: on a trigger volume of water, splashes where a body falls into it (a soldier,
// a rider): a splash of `scale` where the body came in, on the top of the volume's collider.
// Only for the eye; where nothing is drawn it does nothing.
#pragma once

#include "engine/core/component.h"

namespace tw::fx {

class WaterSplash : public Behaviour {
public:
    float scale = 1.0f;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace tw::fx
