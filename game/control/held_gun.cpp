/*
 * Copies the gun's name, damage, fire rate, spread and range into a WeaponDef; its other fields
 * keep their defaults.
 */
#include "game/control/held_gun.h"

#include "game/core/gun_table.h"

namespace tw {

WeaponDef heldGunWeapon(const GunInfo& gun) {
    return WeaponDef{.name = gun.name,
                     .damage = gun.damage,
                     .fireRate = gun.fireRate,
                     .spreadDegrees = gun.spreadDegrees,
                     .range = gun.range};
}

}  // namespace tw
