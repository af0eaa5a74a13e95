#include "game/control/gun_aim.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace tw {

void GunAim::update() {
    const float step = degreesPerSecond * time().deltaTime();
    yaw_ = std::clamp(yaw_ + Input::getAxis(yawAxis) * step, -maxYaw, maxYaw);
    pitch_ = std::clamp(pitch_ + Input::getAxis(pitchAxis) * step, minPitch, maxPitch);
    // Positive pitch looks up: a turn about +x tilts the forward axis down.
    transform().setLocalEulerAngles({-pitch_, yaw_, 0.0f});
}

}  // namespace tw
