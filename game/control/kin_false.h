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

class kinFalse : public Behaviour {
public:
    // --- Configured by the scene.
    float kinFalseTime = 0.0f;  // seconds between the player's touch and the drop
    // The object's self-destruction component (a destroySelf), disabled at rest. It is set
    // by the scene, since that component lives in a later layer of the game than this one.
    Ref<Behaviour> dest;

    // The object's own rigid body, taken when the scene starts.
    Rigidbody* body() const { return rb.get(); }

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    Task dropAfterTouch(bool byPlayer);

    Ref<Rigidbody> rb;
};

}  // namespace tw
