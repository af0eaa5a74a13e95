/*
 * Jump presses are collected per frame in update() and spent in Move(), which ballControlScript
 * calls in each physics step. Move() pushes the ball with forces in its own frame and steers by
 * turning that frame: playerYValue accumulates the heading and is written back as the yaw. Its
 * direction and jump arguments are ignored. m_UseTorque switches driving and steering, but not
 * jumping.
 */
#include "game/control/my_ball_script.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/control/swipe.h"
#include "game/core/game_manager.h"

namespace tw {

namespace {
constexpr float kForwardThrust = 12.0f;  // times the mass at full stick
constexpr float kBackwardThrust = 11.0f;
constexpr float kRollingSpeed = 1.0f;  // above this the ball counts as rolling
}  // namespace

// Guns 1 to 3 give 5, 6, 7 while rolling and 8, 9, 10 otherwise; any other number gives 0, which
// stops turning.
float ballTurnFactor(int gunNum, bool rolling) {
    if (gunNum < 1 || gunNum > 3) return 0.0f;
    return static_cast<float>((rolling ? 4 : 7) + gunNum);
}

bool myBallScript::grounded() const {
    return Physics::raycast(transform().position(), -kVecUp, k_GroundRayLength).has_value();
}

void myBallScript::start() {
    swipeControls = runtime().findObjectOfType<Swipe>();
    jump1 = false;
    // Starts the heading at the current yaw, so the first turn continues from there instead of
    // snapping to another angle.
    playerYValue = transform().eulerAngles().y;
    m_Body = getComponent<Rigidbody>();
    if (m_Body) m_Body->setMaxAngularVelocity(m_MaxAngularVelocity);
}

// A press may fall between physics steps, so it is latched here until Move() finds the ball on the
// ground. One made in mid-air therefore fires on landing.
void myBallScript::update() {
    if (VirtualInput::getButtonDown("Jump") || (swipeControls && swipeControls->SwipeUp()))
        jump1 = true;
}

void myBallScript::Move(Vec3 /*moveDirection*/, bool /*jump*/, float h, float v) {
    Rigidbody* body = m_Body.get();
    if (!body) return;
    const bool onGround = grounded();

    if (m_UseTorque) {
        const float speed = glm::length(body->velocity());
        const float mass = body->mass();
        if (v > 0.0f) {
            // Drag rises with speed up to a cap, 0.5 forward and 1 backward, and is set in the air
            // too. With v at 0 neither branch touches it.
            body->setDrag(std::clamp(speed, 0.0f, 0.5f));
            if (onGround) body->addRelativeForce({0, 0, std::max(0.0f, v * kForwardThrust * mass)});
        } else if (v < 0.0f) {
            body->setDrag(std::clamp(speed, 0.0f, 1.0f));
            if (onGround)
                body->addRelativeForce({0, 0, -std::max(0.0f, v * -kBackwardThrust * mass)});
        }

        if (h != 0.0f) {
            const float dt = time().deltaTime();
            const float turnSign = h > 0.0f ? 1.0f : -1.0f;
            const int gun = GameManager::Instance().gunNum;
            if (onGround && speed > kRollingSpeed) {
                // Both sideways forces scale with v: right only while pushing forward, left
                // only while pulling back.
                const float side = h > 0.0f ? std::max(speed * v * mass, 0.0f)
                                            : -std::max(-(speed * v * mass), 0.0f);
                body->addRelativeForce({side, 0, 0});
                // Replaces the drag chosen above for this step: speed 1.5 gives 0.5, and 3 or more
                // gives 1.
                body->setDrag(std::clamp(speed / 3.0f, 0.0f, 1.0f));
                const float k = ballTurnFactor(gun, true);
                // The factor counts squared and the turn grows with speed: gun 1 at speed 2 with
                // dt 0.02 adds 0.02 × 25 × 2 × 0.5 = 0.5 degrees.
                playerYValue += dt * k * k * speed * 0.5f * turnSign;
            } else if (onGround) {
                const float k = ballTurnFactor(gun, false);
                // At or below rolling speed the rate ignores speed: gun 1 turns 64 degrees a
                // second.
                playerYValue += dt * k * k * turnSign;
            }
            // Also reached in the air, where playerYValue has not changed, so the yaw is held at
            // the last heading while h is pressed.
            const Vec3 e = transform().eulerAngles();
            transform().setEulerAngles({e.x, playerYValue, e.z});
        }
    }

    if (onGround && jump1) {
        jump1 = false;
        body->addForce({0, m_JumpPower, 0}, ForceMode::Impulse);
    }
}

}  // namespace tw
