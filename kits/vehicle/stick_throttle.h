// The throttle, brake and bow-tilt step that the on-screen stick drives on the player's boat:
// pushing forward opens the throttle and lifts the bow, pulling back brakes and levels it.
#pragma once

#include <optional>

namespace tw {

class GameObject;

struct BowTilt {
    float raisedDegrees = 8.0f;  // local angle about x that the bow rises to under throttle
    float levelDegrees = 0.0f;   // local angle about x when braking
    float seconds = 1.0f;        // duration of the linear rotate-to towards either angle
};

struct DriveInputs {
    float gas = 0.0f;    // 0..1
    float brake = 0.0f;  // 0..1
};

// Applies the stick's forward axis `v` (-1..1) to `inputs`: v > 0 sets gas to v (clamped to
// 0..1) and asks for the raised bow; v < 0 asks for the level bow and sets brake to -v
// (clamped); v == 0 (or not a number) changes neither and asks for no tilt. Then permanent gas
// sets gas to 1. Returns the bow angle to tween to, if any.
std::optional<float> applyStickThrottle(float v, bool permanentGas, const BowTilt& tilt,
                                        DriveInputs& inputs);

// Starts the bow tween on `hull`: a linear rotate-to of its local x angle to `degrees` over
// `seconds` (y and z held at their angles from the start of the tween). The stick and any
// tilt buttons use this one table, so a request repeated each frame lets the running tween
// go on.
void startBowTilt(GameObject& hull, float degrees, float seconds);

}  // namespace tw
