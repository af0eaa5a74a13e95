/*
 * Copies local values, so the two objects coincide in the world only under matching parent
 * transforms.
 */
#include "game/control/set_object_pos.h"

namespace tw {

void setObjectPos::fixedUpdate() {
    const GameObject* source = transformObject.get();
    if (!source) return;
    transform().setLocalPosition(source->transform().localPosition());
    transform().setLocalRotation(source->transform().localRotation());
}

}  // namespace tw
