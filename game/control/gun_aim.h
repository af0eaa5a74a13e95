// GunAim: lets the first-person gunner aim the mounted gun with the aiming stick. Each frame
// it turns the gun about its local y by the stick's x axis and tilts it about its local x by
// the stick's y axis, within limits, at a rate per unit of stick deflection.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace tw {

class GunAim : public Behaviour {
public:
    std::string yawAxis = "Aim X";
    std::string pitchAxis = "Aim Y";
    float degreesPerSecond = 90.0f;  // at full deflection, scaled game time
    float maxYaw = 170.0f;           // either side of straight ahead, degrees
    float minPitch = -10.0f;         // down
    float maxPitch = 45.0f;          // up

    void update() override;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace tw
