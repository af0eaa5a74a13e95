/*
 * Limits a gun's continuous fire by accumulated heat. The button operations only flip a flag,
 * while update fires, heats, cools and redraws the bar. Both depend on start having found a
 * weapon; without one the flag stays false.
 */
#include "game/control/tank_mover.h"

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/mission/game_controler.h"
#include "kits/weapons/weapon_controller.h"
#include "kits/weapons/weapon_launcher.h"

namespace tw {

namespace {
// Entry 1 of a boat's parts holds the heat bar, as the image of its first child.
constexpr int kHeatBarPart = 1;
}  // namespace

void TankMover::start() {
    GameControler = runtime().findObjectOfType<gameControler>();
    timer = 0.0f;
    startShoot = false;
    weapon = gameObject().getComponentInChildren<WeaponController>();
    if (!weapon) launcher = gameObject().getComponentInChildren<WeaponLauncher>();

    // Only the heat bar is looked up from here on, so these early returns leave firing and heating
    // working without a bar.
    if (!GameControler) return;
    const int gunNumber = GameManager::Instance().gunNumber;
    const std::vector<Ref<GameObject>>* parts = nullptr;
    if (gunNumber == 1)
        parts = &GameControler->fboat1Parts;
    else if (gunNumber == 2)
        parts = &GameControler->fboat2Parts;
    if (!parts) return;
    const GameObject* part = element(*parts, kHeatBarPart);
    if (!part || part->transform().childCount() == 0) return;
    heatImage = part->transform().child(0).gameObject().getComponent<ui::Image>();
}

void TankMover::shoot() {
    if (hasWeapon()) startShoot = true;
}

void TankMover::stopShoot() {
    if (hasWeapon()) startShoot = false;
}

void TankMover::update() {
    const float dt = time().deltaTime();
    if (startShoot && hasWeapon()) {
        // Overheated: no fire, and no cooling while the button stays held.
        if (timer < kHeatLimit) {
            // The limit is tested before this frame's time is added: 4.99 plus 0.02 still fires at
            // 5.01, and the next frame does not.
            timer += dt;
            if (WeaponController* w = weapon.get())
                w->fire();
            else if (WeaponLauncher* l = launcher.get())
                l->fire();
        }
    } else if (timer > 0.0f) {
        // Cooling from the limit takes 5 / 2.8, about 1.8 seconds; a press before that resumes
        // from the heat left.
        timer -= kCoolingRate * dt;
    }
    if (ui::Image* bar = heatImage.get()) bar->setFillAmount(timer / kHeatLimit);
}

}  // namespace tw
