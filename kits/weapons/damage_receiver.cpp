#include "kits/weapons/damage_receiver.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "kits/weapons/combat_hooks.h"
#include "kits/weapons/kill_rules.h"

namespace tw {

namespace {

// The first camera below `object` (not on it), active or not.
Camera* cameraBelow(const GameObject& object) {
    for (Transform* child : object.transform().children()) {
        if (auto* camera = child->gameObject().getComponentInChildren<Camera>(true)) return camera;
    }
    return nullptr;
}

}  // namespace

void DamageReceiver::killed() {
    if (taggedEnemyOrEnemyRoot(gameObject())) countKill(gameObject());
    CombatHooks& hooks = Combat::hooks();
    if (gameObject().compareTag("Player") && !hooks.missionWon()) {
        // The view stays in the world when the boat goes.
        if (Camera* camera = cameraBelow(gameObject())) camera->transform().setParent(nullptr);
        hooks.vehiclePlayerDied(gameObject());
    }
}

}  // namespace tw
