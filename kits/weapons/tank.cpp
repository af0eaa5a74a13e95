/*
 * Hands the dead tank's own object to countKill.
 */
#include "kits/weapons/tank.h"

#include "kits/weapons/kill_rules.h"

namespace tw {

void Tank::killed() {
    countKill(gameObject());
}

}  // namespace tw
