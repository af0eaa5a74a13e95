#include "kits/weapons/kill_rules.h"

#include "engine/core/game_object.h"
#include "kits/minimap/mini_map.h"
#include "kits/weapons/combat_hooks.h"

namespace tw {

bool taggedEnemyOrEnemyRoot(const GameObject& object) {
    if (object.compareTag("Enemy")) return true;
    const Transform* t = &object.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject().compareTag("Enemy");
}

void countLevelKill(const GameObject& victim) {
    CombatHooks& hooks = Combat::hooks();
    switch (hooks.currentLevel()) {
        case 2:
        case 5:
        case 8:
            hooks.addKill();
            break;
        case 3:
        case 6:
            if (victim.getComponentInChildren<MapIcon>(true)) hooks.addKill();
            break;
        default:
            break;
    }
}

}  // namespace tw
