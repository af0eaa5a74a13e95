#include "game/control/ball_control_script.h"

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "game/control/my_ball_script.h"

namespace tw {

namespace {
// Normalised, or zero for a vector too short to have a direction.
Vec3 directionOf(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}
}  // namespace

void ballControlScript::awake() {
    ball = getComponent<myBallScript>();
}

void ballControlScript::start() {
    // Looked up at start rather than at creation, so a camera made later in the same scene
    // build is found as well.
    cam = Camera::main();
    if (!cam)
        log::warn(
            "Warning: no main camera found. Ball needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
}

void ballControlScript::update() {
    hori = Input::getAxis("Horizontal");
    vert = Input::getAxis("Vertical");
    jump = VirtualInput::getButton("Jump");
    if (const Camera* c = cam.get()) {
        const Vec3 f = c->forward();
        camForward = directionOf({f.x, 0.0f, f.z});
        move = directionOf(vert * camForward + hori * c->right());
    } else {
        move = directionOf(vert * kVecForward + hori * kVecRight);
    }
}

void ballControlScript::fixedUpdate() {
    if (myBallScript* b = ball.get()) b->Move(move, jump, hori, vert);
}

}  // namespace tw
