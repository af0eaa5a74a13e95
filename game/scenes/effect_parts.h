// The effects that dress the mission's actors: how an enemy shows it is hit and how it goes,
// the smoke of a damaged vehicle and the wake of a moving boat. Internal to game/scenes;
// every part is only for the eye (kits/fx), so a headless run plays the same without it.
#pragma once

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace tw {
class HitPoints;
class HealthBase;
}  // namespace tw

namespace tw::scenes {

// How a vehicle goes when it is destroyed, and where it smokes from while it is damaged.
struct WreckLook {
    float scale = 1.0f;       // of the burst
    Color trim{0.86f, 0.2f, 0.12f, 1.0f};  // the colour of most of its pieces
    Vec3 burstAt{0.0f, 1.0f, 0.0f};        // the burst's middle, in the vehicle's frame
    Vec3 smokeAt{0.0f, 1.5f, 0.0f};        // where the smoke rises from while damaged
};

// A vehicle that can be destroyed: it flashes white when hit, smokes once badly damaged, and
// goes with a cartoon burst (its receiver's deathEffect: an inactive object beside it).
void wreckable(Scene& scene, GameObject& root, HitPoints& receiver, const WreckLook& look);
// A soldier: flashes white when hit and goes out in a white puff.
void puffsWhenOut(GameObject& root, HealthBase& health);
// A boat leaves foam behind it and throws spray at its bow when fast; the stern and bow are
// local z, `halfBeam` the half width at the stern (metres).
void leavesWake(GameObject& boat, float sternZ, float bowZ, float halfBeam);

}  // namespace tw::scenes
