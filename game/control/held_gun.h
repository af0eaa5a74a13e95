// The gun in the on-foot gunner's hands fires as the gun table says (game/core/gun_table.h):
// its power, rate, scatter and reach become the weapon controller's weapon.
//
//   weapon.weapons = {heldGunWeapon(gunInfo(GameManager::Instance().gunNum))};
#pragma once

#include "kits/weapons/weapon_def.h"

namespace tw {

struct GunInfo;

// The weapon that fires gun `gun`'s shots, hit-scan from the muzzle; named as the gun.
WeaponDef heldGunWeapon(const GunInfo& gun);

}  // namespace tw
