// WeaponController: a list of weapons fired from a muzzle, one of them current. The game asks
// it to fire the current weapon (a held fire button) or the weapon at an index (the boat's
// automatic gun); each weapon keeps its own rate of fire, so asking every frame is fine.
//
//   auto& gun = mount.addComponent<WeaponController>();
//   gun.weapons = {{.name = "rifle", .damage = 20, .fireRate = 4, .range = 80}};
//   if (gun.fire()) ...   // a shot left this frame
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "kits/weapons/shot.h"
#include "kits/weapons/weapon_def.h"

namespace tw {

class AudioSource;

class WeaponController : public Behaviour {
public:
    std::vector<WeaponDef> weapons;
    // Shots leave from here along its forward; none: from this object.
    Ref<GameObject> muzzle;
    // Metres behind the muzzle, on its line, from which shots are traced: from inside the
    // shooter's own body, which shots pass, so that a target touching the shooter, into which
    // the muzzle pokes, is struck too (a ray that starts inside a collider misses it). The
    // reach past the muzzle stays the weapon's range. 0: from the muzzle.
    float traceFromBehind = 0.0f;
    Ref<AudioSource> fireSound;  // played for every shot that leaves
    // Called for every shot that leaves (effects, tests).
    std::function<void(const ShotResult&)> onShot;

    int weaponCount() const { return static_cast<int>(weapons.size()); }
    int currentWeapon() const { return current_; }
    // Makes weapon `index` current; an index outside the list is logged and changes nothing.
    void setCurrentWeapon(int index);

    // Fires the current weapon; true when a shot left (false while it reloads, while this
    // component is disabled or inactive, or with an empty list).
    bool fire();
    // Fires the weapon at `index`; an index outside the list is logged and fires nothing.
    bool launchWeapon(int index);

    int shotsFired() const { return shotsFired_; }

private:
    std::vector<FireClock> clocks_;
    int current_ = 0;
    int shotsFired_ = 0;
};

}  // namespace tw
