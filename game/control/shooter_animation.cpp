/*
 * Movement is measured on two clocks: the physics step records the distance really covered, and
 * the frame update combines it with the body's velocity into a ground speed. That speed, the
 * health and the controller's firing state then choose the animator's flags. The rifle model is
 * eased towards a pose picked from the same dead and firing states.
 */
#include "game/control/shooter_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/ik_control.h"
#include "kits/shooter/health.h"
#include "kits/shooter/shooter_controller.h"

namespace tw {

namespace {

// Where a dead gunner's rifle lies: beside the body on the ground, turned across it, in the
// gunner's space.
constexpr Vec3 kDroppedAt{0.6f, 0.06f, 0.3f};
constexpr float kDroppedYaw = 70.0f;

}  // namespace

void ShooterAnimation::start() {
    animator_ = getComponent<Animator>();
    control_ = getComponent<ShooterController>();
    health_ = getComponent<CharacterHealth>();
    body_ = getComponent<Rigidbody>();
    lastPosition_ = transform().position();
    lastStepPosition_ = lastPosition_;
    // Seeding both values keeps the first update from taking the starting health as a hit, or a
    // gunner who starts dead as a fresh death.
    if (const CharacterHealth* h = health_.get()) {
        lastHealth_ = h->current();
        dead_ = !h->alive();
    }
}

void ShooterAnimation::fixedUpdate() {
    const Vec3 position = transform().position();
    stepSpeed_ = flatLength(position - lastStepPosition_) / time().fixedDeltaTime();
    lastStepPosition_ = position;
}

void ShooterAnimation::update() {
    const Vec3 position = transform().position();
    const float dt = time().deltaTime();
    const Rigidbody* body = body_.get();
    if (body && !body->isKinematic() && body->isActiveAndEnabled()) {
        groundSpeed_ = std::min(flatLength(body->velocity()), stepSpeed_);
    } else if (dt > 0.0f) {
        groundSpeed_ = flatLength(position - lastPosition_) / dt;
    }
    lastPosition_ = position;

    Animator* a = animator_.get();
    if (!a) return;
    if (const CharacterHealth* h = health_.get()) {
        const float now = h->current();
        // The dead_ latch lets the death trigger fire once per death, and a killing blow takes
        // this branch, so it never also triggers a hit.
        if (!h->alive() && !dead_) {
            dead_ = true;
            a->setTrigger("death");
            if (auto* ik = getComponent<IKControl>()) ik->setEnabled(false);
        } else if (h->alive() && now < lastHealth_) {
            a->setTrigger("hit");
        }
        if (h->alive()) dead_ = false;
        lastHealth_ = now;
    }
    const bool firing = !dead_ && control_ && control_->firing();
    // Runs ahead of the return for the dead, so the rifle goes on easing to the ground after
    // death.
    placeRifle(firing);
    if (dead_) {
        groundSpeed_ = 0.0f;
        for (const char* flag : {"walk", "run", "shoot"})
            a->setBool(flag, false);
        a->setSpeed(1.0f);
        return;
    }

    const bool moving = groundSpeed_ > walkSpeed;
    // At the default limits 0.3 m/s still stands, 2.0 walks and 3.0 runs.
    const bool running = moving && groundSpeed_ > runSpeed;
    a->setBool("run", running);
    a->setBool("walk", moving && !running);
    a->setBool("shoot", firing && !moving);
    float speed = 1.0f;
    if (moving) {
        const float cycle = running ? runCycleSpeed : walkCycleSpeed;
        speed = strideSpeed(groundSpeed_, cycle);
    }
    a->setSpeed(speed);
}

void ShooterAnimation::placeRifle(bool firing) {
    GameObject* model = rifleModel.get();
    Transform* holder = model ? model->transform().parent() : nullptr;
    if (!holder) return;
    Vec3 position = firingOffset;
    Quat rotation = kQuatIdentity;
    if (dead_) {
        const Transform& body = transform();
        // The drop spot is given in the gunner's space but the model's local position is relative
        // to its parent, so it goes through world space each frame and stays beside the body
        // however the parent moves.
        position = holder->inverseTransformPoint(body.transformPoint(kDroppedAt));
        rotation = glm::inverse(holder->rotation()) * body.rotation() *
                   quatFromEuler({0.0f, kDroppedYaw, 0.0f});
    } else if (!firing) {
        position = carriedOffset;
        rotation = quatFromEuler({carriedPitch, carriedYaw, 0.0f});
    }
    Transform& t = model->transform();
    // The exponential keeps the easing independent of frame rate: at rate 14 a 0.02 s frame closes
    // about 24% of the remaining gap.
    const float ease = 1.0f - std::exp(-raiseRate * time().deltaTime());
    t.setLocalPosition(t.localPosition() + (position - t.localPosition()) * ease);
    t.setLocalRotation(glm::slerp(t.localRotation(), rotation, ease));
}

}  // namespace tw
