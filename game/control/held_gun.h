// HeldGun: the gun chosen on the weapon selection (GameManager::gunNum) in the on-foot gunner's
// hands. When its object first wakes (the mission controller makes the gunner active on an
// on-foot level) the weapon controller's first weapon becomes that gun (power, rate, scatter
// and reach from the gun table, game/core/gun_table.h) and the model drawn in the hands shows
// that gun. A number outside 1..3 holds gun 1.
//
//   auto& held = rifle.addComponent<HeldGun>();
//   held.weapon = rifleWeapon;          // fires the gun's shots
//   held.model = rifleModelRenderer;    // draws it
//   held.models = {gun1, gun2, gun3};   // index number - 1
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class LazyMesh;
class MeshRenderer;
class WeaponController;
struct GunInfo;
struct WeaponDef;

class HeldGun : public Behaviour {
public:
    // --- Configured by the scene.
    Ref<WeaponController> weapon;  // its first weapon becomes the gun's; none: no change
    Ref<MeshRenderer> model;       // draws the gun in the hands; none: nothing drawn changes
    // The guns' looks in the hands, index number - 1, painted in their own colours (the
    // renderer's material is set to white under them); a missing one leaves the model as is.
    std::vector<std::shared_ptr<const LazyMesh>> models;

    // The gun in the hands, 1..3 (after awake; 1 before).
    int number() const { return number_; }

    void awake() override;

private:
    int number_ = 1;
};

// The weapon that fires gun `gun`'s shots, hit-scan from the muzzle.
WeaponDef heldGunWeapon(const GunInfo& gun);

}  // namespace tw
