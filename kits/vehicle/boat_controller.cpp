/*
 * Turns player input into boat motion in two stages. The frame update merges buttons and axes into
 * gasInput, brakeInput and steerInput; the fixed step reads those fields, whoever wrote them, and
 * applies one force and one torque as accelerations, so the body's mass does not alter the
 * handling.
 */
#include "kits/vehicle/boat_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "kits/vehicle/buoyancy.h"

namespace tw {

namespace {

float finiteOr0(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

void BoatController::awake() {
    Buoyancy* buoyancy = getComponent<Buoyancy>();
    if (!buoyancy) buoyancy = &gameObject().addComponent<Buoyancy>();
    buoyancy_ = buoyancy;
    findBody();
}

// Called again from each fixed step, so a Rigidbody added after awake is still picked up. The
// freeze flags are added to the body's own constraints, and only when it is found.
bool BoatController::findBody() {
    if (body_) return true;
    body_ = getComponent<Rigidbody>();
    if (!body_) return false;
    if (keepUpright) {
        body_->setConstraints(body_->constraints() | kFreezeRotationX | kFreezeRotationZ);
    }
    return true;
}

float BoatController::forwardSpeed() const {
    if (!body_) return 0.0f;
    // Flattened so that pitch does not count as speed; a bow pointing straight up or down has no
    // heading and gives 0.
    Vec3 heading = transform().forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-4f) return 0.0f;
    return glm::dot(body_->velocity(), glm::normalize(heading));
}

bool BoatController::afloat() const {
    return buoyancy_ && buoyancy_->inWater();
}

void BoatController::update() {
    if (driveByInput) inputStep();
}

void BoatController::inputStep() {
    DriveInputs inputs;
    float steer = 0.0f;
    for (const Ref<DriveButton>& button : driveButtons) {
        if (!button) continue;
        const float in = button->input();
        switch (button->kind) {
            case DriveButton::Kind::Gas:
                inputs.gas = std::max(inputs.gas, in);
                break;
            case DriveButton::Kind::Brake:
                inputs.brake = std::max(inputs.brake, in);
                break;
            case DriveButton::Kind::SteerLeft:
                steer -= in;
                break;
            case DriveButton::Kind::SteerRight:
                steer += in;
                break;
        }
    }
    steerInput = std::clamp(steer + finiteOr0(Input::getAxis(steerAxis)), -1.0f, 1.0f);

    // With the stick centred the gas and brake buttons stand in for it, pushed fully forward
    // or back, so that on the buttons too the throttle lifts the bow and the brake levels it.
    const DriveInputs buttons = inputs;
    float v = finiteOr0(Input::getAxis(throttleAxis));
    if (v == 0.0f) v = buttons.gas - buttons.brake;
    const std::optional<float> bow = applyStickThrottle(v, permanentGas, bowTilt, inputs);
    gasInput = std::max(inputs.gas, buttons.gas);
    brakeInput = std::max(inputs.brake, buttons.brake);
    // Asked for again every frame the stick is off centre (see startBowTilt).
    if (bow && tiltTarget) startBowTilt(*tiltTarget, *bow, bowTilt.seconds);
}

void BoatController::fixedUpdate() {
    if (!findBody()) {
        if (!warned_) log::warn("BoatController on '" + gameObject().name() + "' has no Rigidbody");
        warned_ = true;
        return;
    }
    if (body_->isKinematic() || !afloat()) return;  // aground or airborne: no grip on the water
    Vec3 heading = transform().forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-4f) return;
    heading = glm::normalize(heading);
    const Vec3 starboard{heading.z, 0.0f, -heading.x};
    const float dt = time().fixedDeltaTime();
    const Vec3 velocity = body_->velocity();
    const float ahead = glm::dot(velocity, heading);
    const float sideways = glm::dot(velocity, starboard);

    // Cleaned again here because code may write these public fields directly.
    const float gas = clamp01(finiteOr0(gasInput));
    const float brake = clamp01(finiteOr0(brakeInput));
    const float steer = std::clamp(finiteOr0(steerInput), -1.0f, 1.0f);

    // At 9 m/s with a top speed of 18, full gas gives half of maxAcceleration, 3 m/s². Going
    // astern clamps to full thrust, and above top speed thrust is zero, not negative.
    float push = gas * maxAcceleration * (1.0f - clamp01(ahead / std::max(maxSpeed, 1e-3f)));
    if (ahead > 0.1f) {
        // ahead / dt is the deceleration that uses up the whole speed in one step: 0.12 m/s over
        // 0.02 s caps the brake at 6 instead of 9.
        push -= std::min(brake * brakeDeceleration, ahead / dt);  // stops, never reverses
    } else {
        push -= brake * reverseAcceleration *
                (1.0f - clamp01(-ahead / std::max(maxReverseSpeed, 1e-3f)));
    }
    push -= ahead * std::max(waterDrag, 0.0f);
    // Capped so that one step cancels at most the whole sideways speed; a larger grip would throw
    // the boat to the other side.
    const float grip = std::min(std::max(keelGrip, 0.0f) * dt, 1.0f) / dt;
    body_->addForce(heading * push - starboard * (sideways * grip), ForceMode::Acceleration);

    // At 3 m/s with the default settings way is 0.5, the share is 0.675 and full steering asks for
    // 47.25 degrees per second. The absolute value keeps the steering direction the same going
    // astern.
    const float way = clamp01(std::abs(ahead) / std::max(fullTurnSpeed, 1e-3f));
    const float wantRate = glm::radians(steer * turnRate * lerp(turnAtRest, 1.0f, way));
    const float yawRate = body_->angularVelocity().y;
    body_->addTorque({0.0f, (wantRate - yawRate) * std::max(turnResponse, 0.0f), 0.0f},
                     ForceMode::Acceleration);
}

}  // namespace tw
