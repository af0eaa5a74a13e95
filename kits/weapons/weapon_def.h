// WeaponDef: one weapon of a list, as a scene configures it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/physics/physics.h"

namespace tw {

enum class ShotKind { HitScan = 0, Projectile = 1 };

struct WeaponDef {
    std::string name = "gun";
    ShotKind kind = ShotKind::HitScan;
    float damage = 10.0f;            // per shot, health points
    float fireRate = 5.0f;           // shots a second at most; <= 0 never fires
    float spreadDegrees = 0.0f;      // shots leave within this angle of the muzzle's forward
    float range = 100.0f;            // metres; hit-scan reach and projectile travel
    float projectileSpeed = 60.0f;   // m/s, for projectiles
    bool projectileGravity = false;  // projectiles fall under the physics gravity
    float impulse = 0.0f;            // N·s pushed into a moving body that is struck
    // How big its muzzle flash is drawn, times what its damage gives (a gun seen from just
    // behind its muzzle wants a small one).
    float muzzleFlashScale = 1.0f;
    std::uint32_t layerMask = Physics::kDefaultRaycastLayers;
};

}  // namespace tw
