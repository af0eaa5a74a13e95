// kinFalse: a piece held in place (its rigid body kinematic) that gives way under the player:
// `kinFalseTime` seconds after a "Player" body touches it, it falls under physics and its
// self-destruction component is switched on, which removes it after its own wait. Contacts by
// anything else change nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace tw {

class Rigidbody;
class destroySelf;

class kinFalse : public Behaviour {
public:
    // --- Configured by the scene.
    float kinFalseTime = 0.0f;  // seconds between the player's touch and the drop

    // The object's own rigid body (kinematic at rest) and self-destruction component
    // (disabled at rest), taken when the scene starts.
    Rigidbody* body() const { return rb.get(); }
    destroySelf* selfDestruction() const { return dest.get(); }

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    Task dropAfterTouch(bool byPlayer);

    Ref<Rigidbody> rb;
    Ref<destroySelf> dest;
};

}  // namespace tw
