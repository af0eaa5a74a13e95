#include "game/control/touch_control.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "kits/motion/move_and_rotate.h"

namespace tw {

void TouchControl::setAutoSpin(bool on) {
    if (auto* spin = getComponent<MoveAndRotate>()) spin->setEnabled(on);
}

void TouchControl::EnableScript() {
    setAutoSpin(true);
}

void TouchControl::onPointerDown() {
    pressed_ = true;
    setAutoSpin(false);
    // A pending return of the spin from an earlier release is dropped.
    cancelInvoke();
}

void TouchControl::onPointerUp() {
    pressed_ = false;
    invoke("EnableScript", kAutoSpinReturnSeconds);
}

void TouchControl::onDisable() {
    // The release of a press held now will not reach a hidden object: the object is let go of
    // here, with no fling, and turns by itself again once it shows.
    if (!pressed_) return;
    pressed_ = false;
    isDragging = false;
    theSpeed = avgSpeed = Vec3(0.0f);
    cancelInvoke();
    setAutoSpin(true);
}

void TouchControl::update() {
    const float dt = time().deltaTime();
    if (Input::getMouseButton(0) && isDragging) {
        theSpeed = Vec3(-Input::getAxis("Camera X"), Input::getAxis("Camera Y"), 0.0f);
        avgSpeed = lerp(avgSpeed, theSpeed, dt * 5.0f);
    } else {
        if (isDragging) {
            // The drag has just ended: its smoothed speed becomes the fling.
            isDragging = false;
            theSpeed = avgSpeed;
        }
        theSpeed = lerp(theSpeed, Vec3(0.0f), dt * lerpSpeed);
    }

    const Camera* cam = Camera::main();
    if (!cam) return;
    // Per frame, not scaled by the frame time: the drag already is a per-frame movement.
    const float turn = cam->up().y * theSpeed.x * rotationSpeed;
    transform().rotate(Vec3(0.0f, turn, 0.0f), Space::World);
}

}  // namespace tw
