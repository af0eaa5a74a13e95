/*
 * Each contact starts its own coroutine, which ends at once unless the player made it.
 */
#include "game/control/kin_false.h"

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/objectives/destroy_self.h"

namespace tw {

void kinFalse::start() {
    rb = getComponent<Rigidbody>();
    dest = getComponent<destroySelf>();
}

void kinFalse::onCollisionEnter(const Collision& collision) {
    startSequence(dropAfterTouch(collision.gameObject().compareTag("Player")));
}

// Takes the tag test's result by value, so nothing of the collision is needed after the wait. Body
// and self-destruction are tested separately; either works without the other.
Task kinFalse::dropAfterTouch(bool byPlayer) {
    if (!byPlayer) co_return;
    co_await WaitSeconds{kinFalseTime};
    if (Rigidbody* body = rb.get()) body->setIsKinematic(false);
    if (destroySelf* self = dest.get()) self->setEnabled(true);
}

}  // namespace tw
