/*
 * Binds one health source at start and turns it into a fill fraction each frame. start() and
 * update() test the same mode flags in the same order, so the reference filled at start is the one
 * read later, provided the flags keep their values. A mode raised after start selects a reference
 * that is still empty, and the bar then keeps its last fill.
 */
#include "game/objectives/player_health_bar.h"

#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/objectives/mission_links.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"

namespace tw {

namespace {

// Null when element() yields no object or that object lacks a T, so callers store an empty
// reference.
template <class T>
T* componentOf(const std::vector<Ref<GameObject>>& list) {
    GameObject* g = element(list, 0);
    return g ? g->getComponent<T>() : nullptr;
}

}  // namespace

void PlayerHealthBar::start() {
    GameControler = findMissionController();
    healthBar = getComponent<ui::Image>();
    if (!GameControler) return;
    const GameManager& gm = GameManager::Instance();
    if (gm.shooterControls) {
        playerHealth = componentOf<CharacterHealth>(GameControler->playerShooter);
    } else if (gm.playerShipControls) {
        shipHealth = componentOf<DamageReceiver>(GameControler->playerShip);
    } else if (gm.firstPersonControls) {
        firstPersonHealth = componentOf<DamageReceiver>(GameControler->firstPersonShooter);
    }
}

void PlayerHealthBar::update() {
    ui::Image* bar = healthBar.get();
    if (!bar) return;
    const GameManager& gm = GameManager::Instance();
    if (gm.shooterControls) {
        // The test on maximum guards the division; 30 of 120 fills 0.25 of the bar.
        if (const CharacterHealth* h = playerHealth.get(); h && h->maximum > 0.0f)
            bar->setFillAmount(h->current() / h->maximum);
    } else if (gm.playerShipControls) {
        // The scale is fixed, not the receiver's starting value: 45 hit points fill 0.45.
        if (shipHealth)
            bar->setFillAmount(static_cast<float>(shipHealth->hitPoints) / kFullHitPoints);
    } else if (gm.firstPersonControls) {
        if (firstPersonHealth)
            bar->setFillAmount(static_cast<float>(firstPersonHealth->hitPoints) / kFullHitPoints);
    }
}

}  // namespace tw
