/*
 * Scales both rates by the frame's delta time and moves before turning, so a self-space move uses
 * the heading from before this frame's turn.
 */
#include "kits/motion/move_and_rotate.h"

#include "engine/core/runtime.h"

namespace tw {

void MoveAndRotate::update() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    if (moveUnitsPerSecond != Vec3(0.0f)) transform().translate(moveUnitsPerSecond * dt, moveSpace);
    if (rotateDegreesPerSecond != Vec3(0.0f)) {
        transform().rotate(rotateDegreesPerSecond * dt, rotateSpace);
    }
}

}  // namespace tw
