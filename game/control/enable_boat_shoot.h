// enableBoatShoot: the trigger zone around the player's boat. In every physics step in which an
// "Enemy" stays inside, shooting is allowed (GameManager::startShooting); an "Enemy" that
// leaves clears it, even while others are still inside: the next step with one of them inside
// raises it again.
#pragma once

#include "engine/core/component.h"

namespace tw {

class enableBoatShoot : public Behaviour {
public:
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace tw
