/*
 * Maps one stick axis to gas or brake and a bow angle, and starts the tween towards that angle. A
 * centred stick leaves the caller's inputs, such as those from buttons, as they were.
 */
#include "kits/vehicle/stick_throttle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace tw {

std::optional<float> applyStickThrottle(float v, bool permanentGas, const BowTilt& tilt,
                                        DriveInputs& inputs) {
    std::optional<float> bow;
    if (v > 0.0f) {
        inputs.gas = std::clamp(v, 0.0f, 1.0f);
        bow = tilt.raisedDegrees;
    } else if (v < 0.0f) {
        bow = tilt.levelDegrees;
        inputs.brake = std::clamp(-v, 0.0f, 1.0f);
    }
    // Last, so it beats the stick; pulling back then gives gas 1 and the brake together.
    if (permanentGas) inputs.gas = 1.0f;
    return bow;
}

void startBowTilt(GameObject& hull, float degrees, float seconds) {
    Tween::start(hull, {.kind = TweenKind::Rotate,
                        .x = degrees,
                        .time = seconds,
                        .isLocal = true,
                        .ease = EaseType::Linear});
}

}  // namespace tw
