// DamageReceiver: the weapon package's damage receiver (the player's boat, the first-person
// gun, enemy boats and props). Integer hit points, see HitPoints. Its death is offered to the
// game's kill rule (countKill) only when its object or that object's root is tagged "Enemy".
// When one tagged "Player" dies before the mission is won, a camera among its children is
// detached and left where it is, and the game's vehiclePlayerDied hook runs; the receiver's
// own death handling follows.
#pragma once

#include "kits/weapons/hit_points.h"

namespace tw {

class DamageReceiver final : public HitPoints {
protected:
    void killed() override;
};

}  // namespace tw
