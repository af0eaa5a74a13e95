/*
 * Turns a request to fire into at most one shot, paced by a clock for each weapon index. fire()
 * picks the index and launchWeapon does the rest: the checks, the clock, fireShot, then the
 * visuals, count, sound and callback. A refused request leaves the clock alone, so asking too
 * early does not delay the next shot.
 */
#include "kits/weapons/weapon_controller.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace tw {

void WeaponController::setCurrentWeapon(int index) {
    if (index < 0 || index >= weaponCount()) {
        log::warn("weapon controller: no weapon " + std::to_string(index));
        return;
    }
    current_ = index;
}

bool WeaponController::fire() {
    if (weapons.empty()) return false;
    // The list may have shrunk since the weapon was chosen; then the first one fires.
    return launchWeapon(current_ < weaponCount() ? current_ : 0);
}

bool WeaponController::launchWeapon(int index) {
    if (index < 0 || index >= weaponCount()) {
        log::warn("weapon controller: no weapon " + std::to_string(index));
        return false;
    }
    if (!isActiveAndEnabled()) return false;
    const WeaponDef& weapon = weapons[static_cast<std::size_t>(index)];
    if (!(weapon.fireRate > 0.0f)) return false;
    // Clocks go by index, not by weapon: a weapon put in another's place inherits its wait.
    if (clocks_.size() < weapons.size()) clocks_.resize(weapons.size());
    FireClock& clock = clocks_[static_cast<std::size_t>(index)];
    const double now = time().timeExact();
    if (!clock.ready(now)) return false;
    clock.fired(now, weapon.fireRate);

    const Transform& from = muzzle ? muzzle->transform() : transform();
    const Vec3 forward = from.forward();
    const float behind = std::max(traceFromBehind, 0.0f);
    ShotResult shot;
    if (behind > 0.0f) {
        WeaponDef traced = weapon;
        // With range 80 and 0.5 behind, the ray is 80.5 long and still ends 80 past the muzzle.
        traced.range += behind;
        shot = fireShot(traced, from.position() - forward * behind, forward, &gameObject());
    } else {
        shot = fireShot(weapon, from.position(), forward, &gameObject());
    }
    showShot(shot, weapon, from.position(), gameObject());
    ++shotsFired_;
    if (AudioSource* sound = fireSound.get()) sound->play();
    if (onShot) onShot(shot);
    return true;
}

}  // namespace tw
