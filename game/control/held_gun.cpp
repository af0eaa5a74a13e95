#include "game/control/held_gun.h"

#include <cstddef>

#include "engine/render/lazy_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/gun_table.h"
#include "kits/weapons/weapon_controller.h"

namespace tw {

WeaponDef heldGunWeapon(const GunInfo& gun) {
    return WeaponDef{.name = gun.name,
                     .damage = gun.damage,
                     .fireRate = gun.fireRate,
                     .spreadDegrees = gun.spreadDegrees,
                     .range = gun.range};
}

void HeldGun::awake() {
    const GunInfo& gun = gunInfo(GameManager::Instance().gunNum);
    number_ = gun.number;
    if (WeaponController* w = weapon.get()) {
        if (w->weapons.empty())
            w->weapons.push_back(heldGunWeapon(gun));
        else
            w->weapons.front() = heldGunWeapon(gun);
    }
    const std::size_t index = static_cast<std::size_t>(number_ - 1);
    MeshRenderer* drawn = model.get();
    if (drawn && index < models.size() && models[index]) {
        drawn->setMesh(models[index]);
        drawn->material()->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}

}  // namespace tw
