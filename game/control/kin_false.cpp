#include "game/control/kin_false.h"

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace tw {

void kinFalse::start() {
    rb = getComponent<Rigidbody>();
}

void kinFalse::onCollisionEnter(const Collision& collision) {
    startSequence(dropAfterTouch(collision.gameObject().compareTag("Player")));
}

Task kinFalse::dropAfterTouch(bool byPlayer) {
    if (!byPlayer) co_return;
    co_await WaitSeconds{kinFalseTime};
    if (Rigidbody* body = rb.get()) body->setIsKinematic(false);
    if (Behaviour* self = dest.get()) self->setEnabled(true);
}

}  // namespace tw
