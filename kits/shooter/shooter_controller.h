// ShooterController: the on-foot player's control. The named axes "Horizontal" and "Vertical"
// (the on-screen joystick, or the keys) move the player relative to the camera's view, flat on
// the ground; the player turns to face where it walks, and while the fire button is held it
// turns to aim and fires its held weapon once it faces the aim. It aims at the nearest living
// object with an aim-assist tag within the assist's range of the player and within its angle
// of the view as the camera sees it (small fingers aim roughly; an enemy drawn between the
// camera and the player counts, and the player turns round to it), otherwise along the view. A dead
// player (its CharacterHealth at 0) neither moves nor fires.
//
// With a non-kinematic Rigidbody on the object the control sets the body's ground velocity
// (its fall is left alone); otherwise it moves the transform.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class WeaponController;

class ShooterController : public Behaviour {
public:
    float moveSpeed = 4.0f;               // m/s at full stick
    float turnDegreesPerSecond = 540.0f;  // scaled game time
    float aimToleranceDegrees = 5.0f;     // fires once facing this close to the aim
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string fireButton = "Fire";  // a virtual button (engine/input VirtualInput)
    // The view that movement is relative to; none: the main camera; no camera: the world.
    Ref<GameObject> view;
    // The held weapon; none: the first WeaponController below the player, found at start.
    Ref<WeaponController> weapon;
    std::vector<std::string> aimAssistTags{"Enemy"};
    float aimAssistRange = 30.0f;    // metres
    float aimAssistDegrees = 20.0f;  // either side of the view; 0 turns the assist off

    // This frame's movement direction in the world (unit or zero), after the last update.
    Vec3 moveDirection() const { return moveDirection_; }
    bool firing() const { return firing_; }
    // What the player aims at while firing (nullptr: along the view).
    GameObject* aimTarget() const { return aimTarget_.get(); }

    void start() override;
    void update() override;

private:
    Vec3 viewForward() const;
    Vec3 viewPosition() const;  // where the view looks from
    GameObject* findAimTarget(Vec3 viewForward) const;
    Ref<GameObject> aimTarget_;
    Vec3 moveDirection_{0.0f};
    bool firing_ = false;
};

}  // namespace tw
