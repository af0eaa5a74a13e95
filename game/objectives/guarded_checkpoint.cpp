/*
 * Works out the gate's state afresh from the guard list at start, on enabling and every frame, so
 * there is no stored open flag to keep in step.
 */
#include "game/objectives/guarded_checkpoint.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_links.h"

namespace tw {

// An empty reference counts as a guard gone, so a gate with no guards is open from the start.
int GuardedCheckpoint::guardsLeft() const {
    int left = 0;
    for (const Ref<GameObject>& g : guards)
        left += g ? 1 : 0;
    return left;
}

void GuardedCheckpoint::start() {
    controller_ = findMissionController();
    apply();
}

void GuardedCheckpoint::onEnable() {
    apply();
}

void GuardedCheckpoint::onDisable() {
    // The gate passed, or the level left: its orders go with it.
    setActive(orders.get(), false);
}

void GuardedCheckpoint::update() {
    apply();
}

void GuardedCheckpoint::apply() {
    const bool shut = !open();
    // Solid colliders are left alone; only triggers follow the gate.
    for (Collider* c : gameObject().getComponents<Collider>()) {
        if (c->isTrigger()) c->setEnabled(!shut);
    }
    setActive(barrier.get(), shut);
    setActive(orders.get(), shut && missionUndecided(controller_.get()));
}

}  // namespace tw
