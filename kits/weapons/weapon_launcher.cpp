/*
 * Fires a single weapon through one FireClock and keeps the crosshair image in step with
 * crosshair_. A sprite set while the launcher is disabled is stored but not shown; onEnable brings
 * it up later.
 */
#include "kits/weapons/weapon_launcher.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace tw {

void WeaponLauncher::setCrosshair(ui::SpriteRef sprite) {
    crosshair_ = std::move(sprite);
    showCrosshair(crosshairShown());
}

bool WeaponLauncher::crosshairShown() const {
    return crosshair_ != nullptr && isActiveAndEnabled();
}

void WeaponLauncher::showCrosshair(bool shown) {
    ui::Image* image = crosshairImage.get();
    if (!image) return;
    // Hiding leaves the old sprite on the image and only disables it.
    if (shown) image->sprite = crosshair_;
    image->setEnabled(shown);
}

bool WeaponLauncher::fire() {
    if (!isActiveAndEnabled() || !(weapon.fireRate > 0.0f)) return false;
    const double now = time().timeExact();
    if (!clock_.ready(now)) return false;
    // Marked before onShot runs, so a callback that calls fire again finds the wait already begun.
    clock_.fired(now, weapon.fireRate);
    const Transform& from = muzzle ? muzzle->transform() : transform();
    const ShotResult shot = fireShot(weapon, from.position(), from.forward(), &gameObject());
    ++shotsFired_;
    if (onShot) onShot(shot);
    return true;
}

}  // namespace tw
