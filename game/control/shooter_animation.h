// ShooterAnimation: makes the on-foot gunner's figure show what the player does. Each frame it
// sets the gunner's animator from its ShooterController, body and CharacterHealth (all on the
// same object), with the parameter names the enemies' animators use:
//
//   "walk" / "run"  bools: moving over the ground slower / faster than `runSpeed`
//   "shoot"         bool: firing while standing (a gunner on the move keeps stepping)
//   "hit"           trigger: health dropped and the gunner lives
//   "death"         trigger: health reached 0
//
// At most one of the three bools is true. While walking or running the animator's speed
// follows the ground speed, so the feet keep pace with the ground; otherwise it is 1. On
// death the gunner's IKControl is disabled (the hands let go of the rifle and the chest no
// longer turns to the aim, so the figure lies down whole), as the enemies' is when they die.
// Missing parts are skipped: without a controller nobody fires, without a health nobody dies.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Animator;
class CharacterHealth;
class Rigidbody;
class ShooterController;

class ShooterAnimation : public Behaviour {
public:
    // --- Configured by the scene.
    float walkSpeed = 0.3f;  // m/s over the ground from which the figure walks
    float runSpeed = 2.6f;   // m/s above which it runs
    // Ground speeds at which one play of the walk or run state matches the stride.
    float walkCycleSpeed = 1.6f;  // m/s
    float runCycleSpeed = 4.0f;   // m/s

    // The flat speed over the ground (m/s) measured in the last update.
    float groundSpeed() const { return groundSpeed_; }

    void start() override;
    void update() override;

private:
    Ref<Animator> animator_;
    Ref<ShooterController> control_;
    Ref<CharacterHealth> health_;
    Ref<Rigidbody> body_;
    Vec3 lastPosition_{0.0f};
    float lastHealth_ = 0.0f;
    float groundSpeed_ = 0.0f;
    bool dead_ = false;
};

}  // namespace tw
