/*
 * Decides whether an object counts as an enemy and passes accepted kills to the hooks. Only the
 * object and its topmost ancestor are checked, not the parents between them.
 */
#include "kits/weapons/kill_rules.h"

#include "engine/core/game_object.h"
#include "kits/weapons/combat_hooks.h"

namespace tw {

bool taggedEnemyOrEnemyRoot(const GameObject& object) {
    if (object.compareTag("Enemy")) return true;
    const Transform* t = &object.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject().compareTag("Enemy");
}

void countKill(const GameObject& victim) {
    CombatHooks& hooks = Combat::hooks();
    if (hooks.killCounts(victim)) hooks.addKill();
}

}  // namespace tw
