#include "kits/fx/water_splash.h"

#include "engine/physics/collider.h"
#include "kits/fx/effects.h"

namespace tw::fx {

void WaterSplash::onTriggerEnter(Collider& other) {
    splash(other.transform().position(), scale);
}

}  // namespace tw::fx
