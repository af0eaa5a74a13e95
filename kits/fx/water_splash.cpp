/*
 * Places a splash at the entering collider's x and z, raised or lowered to the top of this
 * object's collider when it has one.
 */
#include "kits/fx/water_splash.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "kits/fx/effects.h"

namespace tw::fx {

void WaterSplash::onTriggerEnter(Collider& other) {
    Vec3 at = other.transform().position();
    if (const auto* volume = gameObject().getComponent<Collider>()) at.y = volume->bounds().max().y;
    splash(at, scale);
}

}  // namespace tw::fx
