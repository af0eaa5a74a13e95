// myPlayerLook: the boat's automatic gun. While shooting is allowed (GameManager::
// startShooting, raised by the boat's enemy zone) it picks the nearest object with one of its
// target tags within `Distance`, turns smoothly towards it, asks the WeaponController on its
// object to launch a randomly chosen weapon whenever it points within about 25.8 degrees of
// it, and drops the target 3 seconds after choosing it so that it picks again. While
// shooting is not allowed it turns back to the rest direction of `defaultPos`. Every resting
// and tracking frame writes the rotation it turns towards to GameManager::targetLok.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class WeaponController;

class myPlayerLook : public Behaviour {
public:
    // Turn rate of the smoothing: the share of the remaining turn taken per second.
    static constexpr float kTurnRate = 3.0f;
    // Cosine of the widest angle between aim and target at which the gun fires.
    static constexpr float kFireAlignment = 0.9f;
    // Seconds a chosen target is kept before searching again.
    static constexpr float kTargetSeconds = 3.0f;

    // --- Configured by the scene.
    std::vector<std::string> TargetTag{"Enemy"};
    float Distance = 1000.0f;    // search radius, world units
    Ref<GameObject> defaultPos;  // its rotation is the rest direction

    // The weapon index used for launches; chosen at random with each target.
    int indexWeapon = 0;

    GameObject* currentTarget() const { return target.get(); }
    // Game time at which the current target was chosen.
    float targetChosenAt() const { return timeAIattack; }

    void start() override;
    void update() override;

private:
    void search();

    Ref<GameObject> target;
    Ref<WeaponController> weapon;
    float timeAIattack = 0.0f;
};

// Normalised linear interpolation of rotations along the shorter way; `t` clamped to 0..1.
Quat nlerp(Quat from, Quat to, float t);

}  // namespace tw
