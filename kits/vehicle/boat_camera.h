// BoatCamera: the driving camera. In lateUpdate it trails its target from behind and above,
// swinging round with the target's heading and looking at a point over it; disabling it
// leaves the camera where it is (the camera stops following). It moves in scaled game time,
// so it holds still while the game is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class BoatCamera : public Behaviour {
public:
    Ref<GameObject> target;    // the boat; none: the camera stays
    float distance = 12.0f;    // metres behind the target, along its heading
    float height = 5.0f;       // metres above the target
    float lookHeight = 1.5f;   // the camera looks at this point above the target
    float followRate = 5.0f;   // per second: how quickly the camera closes the gap
    float headingRate = 3.0f;  // per second: how quickly it swings round behind the target

    // Puts the camera at its place behind the target at once (also done when enabled).
    void snapToTarget();

    void onEnable() override { snap_ = true; }
    void lateUpdate() override;

private:
    void place(float positionShare, float headingShare);

    float heading_ = 0.0f;  // degrees about y of the direction the camera looks along
    bool snap_ = true;
};

}  // namespace tw
