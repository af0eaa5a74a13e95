/*
 * Attaching happens on stay, not enter, so a player whose parent changes inside the zone is
 * attached again in a later step; the parent test skips needless calls.
 */
#include "game/control/make_child.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace tw {

void makeChild::onTriggerStay(Collider& other) {
    Transform& player = other.gameObject().transform();
    if (!other.gameObject().compareTag("Player") || player.parent() == &transform()) return;
    player.setParent(&transform(), true);
}

void makeChild::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    other.gameObject().transform().setParent(nullptr, true);
}

}  // namespace tw
