/*
 * Fires one weapon at its rate and runs the crosshair image: its sprite, its visibility and a
 * short mark after a hit on an enemy. fire() hands its shot to markIfHit, which sets a deadline
 * and starts unmarkLater unless a mark is already showing. That sequence waits for the deadline
 * and then restores the image; the two share markUntil_ and marking_.
 */
#include "kits/weapons/weapon_launcher.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "kits/weapons/damageable.h"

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
    if (shown) image->sprite = crosshair_;
    image->setEnabled(shown);
}

bool WeaponLauncher::fire() {
    if (!isActiveAndEnabled() || !(weapon.fireRate > 0.0f)) return false;
    const double now = time().timeExact();
    if (!clock_.ready(now)) return false;
    clock_.fired(now, weapon.fireRate);
    const Transform& from = muzzle ? muzzle->transform() : transform();
    const ShotResult shot = fireShot(weapon, from.position(), from.forward(), &gameObject());
    showShot(shot, weapon, from.position(), gameObject());
    markIfHit(shot);
    ++shotsFired_;
    if (onShot) onShot(shot);
    return true;
}

void WeaponLauncher::markIfHit(const ShotResult& shot) {
    // A projectile has struck nothing yet when fire() passes its shot here, so it leaves no mark.
    if (!shot.hit || !isEnemy(shot.hit->gameObject()) ||
        !shot.hit->gameObject().getComponentInParent<Damageable>())
        return;
    ui::Image* image = crosshairImage.get();
    auto* render = runtime().findSystem<RenderSystem>();
    if (!image || !render || !render->renderer().drawsAnything()) return;
    ++hitMarks_;
    // A hit during a mark moves the deadline: with 0.15 seconds, hits at 1.00 and 1.10 keep the
    // mark until 1.25.
    markUntil_ = time().timeExact() + hitMarkSeconds;
    image->color = hitMarkColor;
    image->transform().setLocalScale(Vec3(1.35f, 1.35f, 1.0f));
    if (!marking_) {
        marking_ = true;
        startSequence(unmarkLater());
    }
}

Task WeaponLauncher::unmarkLater() {
    while (time().timeExact() < markUntil_)
        co_await NextFrame{};
    marking_ = false;
    if (ui::Image* image = crosshairImage.get()) {
        // Back to white and scale 1, not to what the image had before the mark.
        image->color = kColorWhite;
        image->transform().setLocalScale(Vec3(1.0f));
    }
}

}  // namespace tw
