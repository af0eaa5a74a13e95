#include "game/hud/player_health_bar.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_links.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"

namespace tw {

namespace {

// The first T on the list's first object or below it (the first-person gun's receiver sits on
// the gun, a child of the boat that the list names).
template <class T>
T* componentOf(const std::vector<Ref<GameObject>>& list) {
    GameObject* g = element(list, 0);
    return g ? g->getComponentInChildren<T>(true) : nullptr;
}

// The points a full bar stands for: 100, or more for a receiver that starts with more, so
// that its bar goes down from the first hit.
float fullPointsOf(const DamageReceiver* receiver) {
    if (!receiver) return PlayerHealthBar::kFullHitPoints;
    return std::max(PlayerHealthBar::kFullHitPoints, static_cast<float>(receiver->hitPoints));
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
        fullHitPoints_ = fullPointsOf(shipHealth.get());
    } else if (gm.firstPersonControls) {
        firstPersonHealth = componentOf<DamageReceiver>(GameControler->firstPersonShooter);
        fullHitPoints_ = fullPointsOf(firstPersonHealth.get());
    }
}

void PlayerHealthBar::update() {
    ui::Image* bar = healthBar.get();
    if (!bar) return;
    const GameManager& gm = GameManager::Instance();
    if (gm.shooterControls) {
        if (const CharacterHealth* h = playerHealth.get(); h && h->maximum > 0.0f)
            bar->setFillAmount(h->current() / h->maximum);
    } else if (gm.playerShipControls) {
        if (shipHealth)
            bar->setFillAmount(static_cast<float>(shipHealth->hitPoints) / fullHitPoints_);
    } else if (gm.firstPersonControls) {
        if (firstPersonHealth)
            bar->setFillAmount(static_cast<float>(firstPersonHealth->hitPoints) / fullHitPoints_);
    }
}

}  // namespace tw
