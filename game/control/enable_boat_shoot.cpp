/*
 * Both callbacks write one flag on the shared GameManager and keep no count of enemies, so the
 * latest callback decides its value.
 */
#include "game/control/enable_boat_shoot.h"

#include "engine/physics/collider.h"
#include "game/core/game_manager.h"

namespace tw {

void enableBoatShoot::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Enemy")) GameManager::Instance().startShooting = true;
}

void enableBoatShoot::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Enemy")) GameManager::Instance().startShooting = false;
}

}  // namespace tw
