// Tank: the tank package's tank. Integer hit points, see HitPoints. Every hit first records
// its attacker as the latest hit; every tank's death is offered to the game's kill rule
// (countKill), whatever its tag.
#pragma once

#include "kits/weapons/hit_points.h"

namespace tw {

class Tank final : public HitPoints {
public:
    // The attacker of the latest hit (empty when it had none).
    Ref<GameObject> latestHit;

protected:
    void hitArrived(GameObject* attacker) override { latestHit = attacker; }
    void killed() override;
};

}  // namespace tw
