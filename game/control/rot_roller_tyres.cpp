/*
 * Turns the object in proportion to stick and frame time: half deflection over 0.02 s gives 4
 * degrees.
 */
#include "game/control/rot_roller_tyres.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace tw {

void rotRollerTyres::update() {
    const float v = Input::getAxis("Vertical");
    if (v == 0.0f) return;
    transform().rotate(Vec3(time().deltaTime() * kDegreesPerSecond * v, 0.0f, 0.0f), Space::Self);
}

}  // namespace tw
