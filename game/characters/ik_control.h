// IKControl: pins a character's hands and feet to target objects during its animator's IK
// pass, and can turn its chest towards the scene object named "myCube" after each animation
// update (with an extra turn of `offset`, 10 degrees about the chest's own x axis). It takes
// `player`'s animator, and with rotateSpine the chest bone of its humanoid rig, once, when it
// wakes; later changes of `player` or `rotateSpine` do not change them. The animator calls the
// IK pass on the components of its own object, so the component sits on the character.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class Animator;
class Rigidbody;

class IKControl : public Behaviour {
public:
    // The four IK targets; each may be empty.
    struct IKPointsClass {
        Ref<GameObject> rightHand;
        Ref<GameObject> leftHand;
        Ref<GameObject> rightFoot;
        Ref<GameObject> leftFoot;
    };

    // --- Configured by the scene.
    bool ikActive = false;
    float RestTime = 5.0f;  // no behaviour reads it
    IKPointsClass IKPoints;
    Ref<GameObject> HoverBoard;  // no behaviour reads it
    Ref<GameObject> player;      // the character whose animator is driven
    Ref<GameObject> eventPoint;  // no behaviour reads it
    bool rotateSpine = false;
    // Extra chest turn after the look-at, Euler degrees in the chest's own frame; (10, 0, 0)
    // once the component wakes with rotateSpine.
    Vec3 offset{0.0f};

    // The rider's ragdoll switch: the game has no ragdoll, so it does nothing.
    void DisableRagdoll(bool /*active*/) {}
    // Does nothing.
    void resetCharacter() {}
    // Calls the controller's gameOverFunc; for scene bindings by name.
    void gameOver();

    void awake() override;
    void lateUpdate() override;
    void onAnimatorIK(int layerIndex) override;

    TW_NAMED_OPERATIONS(IKControl, resetCharacter, gameOver)

protected:
    Ref<Animator> animator;

private:
    Ref<Rigidbody> bikeBody;  // no behaviour reads these
    float timer = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float groundedTime = 0.0f;
    bool grounded = true;
    Ref<gameControler> GameControler;
    Ref<GameObject> chest;
};

}  // namespace tw
