#include "game/characters/gait_animation.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace tw {

namespace {

constexpr float kEaseSeconds = 0.1f;  // time constant of the eased speed
constexpr float kJumpSpeed = 15.0f;   // m/s: faster than anyone runs

}  // namespace

void GaitAnimation::onEnable() {
    // Back from inactive, the character may stand anywhere: the first step counts from here.
    lastPosition_ = transform().position();
    speed_ = 0.0f;
}

void GaitAnimation::start() {
    animator_ = getComponent<Animator>();
    lastPosition_ = transform().position();
}

void GaitAnimation::update() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    const Vec3 position = transform().position();
    const float measured = flatLength(position - lastPosition_) / dt;
    lastPosition_ = position;
    if (measured <= kJumpSpeed)
        speed_ += (measured - speed_) * (1.0f - std::exp(-dt / kEaseSeconds));

    Animator* a = animator_.get();
    if (!a) return;
    a->setFloat("speed", speed_);
    const AnimatorStateInfo state = a->getCurrentAnimatorStateInfo(0);
    float cycle = 0.0f;
    if (state.isName("walk")) cycle = walkCycleSpeed;
    if (state.isName("run")) cycle = runCycleSpeed;
    a->setSpeed(cycle > 0.0f ? strideSpeed(speed_, cycle) : 1.0f);
}

}  // namespace tw
