// BoatController: drives the player's boat on the sea.
//
// Its input step, each frame while driveByInput: gas and brake come from the drive buttons
// held (0 when none is), steering from the buttons plus the named axis "Horizontal"; then the
// stick rule of stick_throttle.h applies the named axis "Vertical" (throttle and bow up when
// pushed, brake and bow level when pulled, nothing when centred) and permanent gas. While the
// stick is centred the held gas and brake buttons count as the stick pushed fully forward and
// back, so they tilt the bow as the stick does (both at once: neither). The axes are read
// with Input::getAxis, so an on-screen joystick and any keys of the axis settings drive.
//
// Each fixed step turns the inputs into forces and torque on the boat's Rigidbody: thrust
// along the heading that fades towards top speed, braking and then slow reverse, water drag,
// a keel that cancels sideways drift, and a turn rate that needs a little way on. A Buoyancy
// on the same object (added when missing) keeps it on the sea; out of the water there is no
// thrust, grip or steering. The body is kept upright (pitch and roll frozen), so the visible
// bow tilt belongs on `tiltTarget`, a hull model under the body: a rotate-to on the body
// itself would hold its heading for the length of the tween.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "kits/vehicle/drive_button.h"
#include "kits/vehicle/stick_throttle.h"

namespace tw {

class Buoyancy;
class Rigidbody;

class BoatController : public Behaviour {
public:
    // --- Inputs, written by the input step each frame while driveByInput, else by code.
    float gasInput = 0.0f;    // 0..1
    float brakeInput = 0.0f;  // 0..1
    float steerInput = 0.0f;  // -1 (left) .. 1 (right)
    bool permanentGas = false;

    // --- Controls.
    bool driveByInput = true;  // false: the input step leaves the inputs to code (autopilot)
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";
    std::vector<Ref<DriveButton>> driveButtons;
    Ref<GameObject> tiltTarget;  // rotated by the bow-tilt tween; none: no tilt
    BowTilt bowTilt;

    // --- Handling. Accelerations in m/s², speeds in m/s, rates per second.
    float maxAcceleration = 6.0f;    // thrust at full gas from rest
    float maxSpeed = 18.0f;          // thrust fades to nothing at this forward speed
    float brakeDeceleration = 9.0f;  // at full brake while moving forward
    float reverseAcceleration = 2.0f;
    float maxReverseSpeed = 4.0f;
    float waterDrag = 0.15f;     // share of the forward speed lost per second
    float keelGrip = 3.0f;       // share of the sideways speed cancelled per second
    float turnRate = 70.0f;      // degrees per second at full steering and full way
    float fullTurnSpeed = 6.0f;  // forward speed from which steering is at full effect
    float turnAtRest = 0.35f;    // share of the turn rate left when not moving
    float turnResponse = 4.0f;   // how quickly the yaw rate follows the steering
    bool keepUpright = true;     // freeze the body's pitch and roll

    // Speed along the heading (negative going astern), m/s; 0 without a body.
    float forwardSpeed() const;
    bool afloat() const;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void inputStep();
    bool findBody();  // the Rigidbody of the object, made upright when first found

    Ref<Rigidbody> body_;
    Ref<Buoyancy> buoyancy_;
    bool warned_ = false;
};

}  // namespace tw
