// ShooterAnimation: makes the on-foot gunner's figure show what the player does. Each frame it
// sets the gunner's animator from its ShooterController, body and CharacterHealth (all on the
// same object), with the parameter names the enemies' animators use:
//
//   "walk" / "run"  bools: moving over the ground slower / faster than `runSpeed`
//   "shoot"         bool: firing while standing (a gunner on the move keeps stepping)
//   "hit"           trigger: health dropped and the gunner lives
//   "death"         trigger: health reached 0
//
// The ground speed is what the body really covers: its velocity, but no more than the distance
// it moved over the last physics step, so a gunner pushing against a wall or a rail stands
// instead of running on the spot.
// At most one of the three bools is true. While walking or running the animator's speed
// follows the ground speed, so the feet keep pace with the ground; otherwise it is 1. On
// death the gunner's IKControl is disabled (the hands let go of the rifle and the chest no
// longer turns to the aim, so the figure lies down whole), as the enemies' is when they die.
//
// The rifle's visible part (`rifleModel`, a child of the rifle that holds the gunner's hand
// grips, so the shots still leave from the rifle's own muzzle) is carried at `carriedOffset`
// and angles while the gunner does not fire, raised to the line of the shots (moved by
// `firingOffset` beside it, where it can be seen) while it fires, and dropped on the ground
// beside the body on death; it eases between these.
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
    float walkCycleSpeed = 1.6f;              // m/s
    float runCycleSpeed = 4.0f;               // m/s
    Ref<GameObject> rifleModel;               // none: the rifle is left alone
    Vec3 carriedOffset{0.0f, -0.22f, -0.1f};  // m, in the rifle's space, while not firing
    float carriedPitch = 25.0f;               // degrees, the muzzle down, while not firing
    float carriedYaw = 0.0f;                  // degrees, the muzzle to the right, while not firing
    Vec3 firingOffset{0.0f};                  // m, in the rifle's space, while firing
    float raiseRate = 14.0f;                  // 1/s: how fast the rifle eases to its place

    // The flat speed over the ground (m/s) measured in the last update.
    float groundSpeed() const { return groundSpeed_; }

    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    void placeRifle(bool firing);

    Ref<Animator> animator_;
    Ref<ShooterController> control_;
    Ref<CharacterHealth> health_;
    Ref<Rigidbody> body_;
    Vec3 lastPosition_{0.0f};
    Vec3 lastStepPosition_{0.0f};
    float stepSpeed_ = 0.0f;  // flat m/s covered over the last physics step
    float lastHealth_ = 0.0f;
    float groundSpeed_ = 0.0f;
    bool dead_ = false;
};

}  // namespace tw
