/*
 * Starts a timed wait when enabled and destroys the component's own object afterwards.
 */
#include "game/objectives/destroy_self.h"

#include "engine/core/game_object.h"

namespace tw {

void destroySelf::onEnable() {
    startSequence(destroyBody());
}

Task destroySelf::destroyBody() {
    co_await WaitSeconds{waitingTimeToHide};
    destroy(gameObject());
}

}  // namespace tw
