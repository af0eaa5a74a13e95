// myBallScript: the rolling ball's driving. Once per physics step it pushes the ball along
// its heading (forward thrust, braking backwards), turns the heading that the game keeps
// itself (faster when slow; the rates depend on the chosen gun, GameManager::gunNum) and
// writes it back onto the ball, and makes it jump when a jump was asked for. Forces only act
// while the ball touches ground within 1 unit below it. It needs a Rigidbody on its object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Rigidbody;
class Swipe;

class myBallScript : public Behaviour {
public:
    // Length of the downward ray of the ground test, in units.
    static constexpr float k_GroundRayLength = 1.0f;

    // --- Configured by the scene.
    bool m_UseTorque = true;             // driving and steering run only when true
    float m_MaxAngularVelocity = 25.0f;  // rad/s, given to the body when the scene starts
    float m_JumpPower = 2.0f;            // N·s of the upward jump impulse

    // One driving, steering and jump step, called each physics step by ballControlScript.
    // `h` and `v` are the stick's horizontal and vertical values (-1..1); `moveDirection` and
    // `jump` are accepted and not consulted.
    void Move(Vec3 moveDirection, bool jump, float h, float v);

    // Asks for one jump; the next step on the ground takes it.
    void requestJump() { jump1 = true; }
    bool jumpRequested() const { return jump1; }
    // The heading in degrees that steering keeps; not wrapped.
    float heading() const { return playerYValue; }
    // A ray of k_GroundRayLength straight down from the ball finds a collider.
    bool grounded() const;

    void start() override;
    // Raises the jump request on the virtual button "Jump" going down, or on an upward swipe
    // of the scene's swipe detector.
    void update() override;

private:
    float playerYValue = 0.0f;
    Ref<Rigidbody> m_Body;
    bool jump1 = false;
    Ref<Swipe> swipeControls;
};

// The turn factor k of the rolling ball for the chosen gun, rolling (speed > 1) or slow;
// 0 for a gun number outside 1..3, which turns nothing.
float ballTurnFactor(int gunNum, bool rolling);

}  // namespace tw
