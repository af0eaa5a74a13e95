// Shots: how every weapon of the kits reaches what it fires at. A hit-scan shot is one ray
// cast; a projectile is a small object that sweeps its path with ray casts each fixed step.
// Neither strikes the colliders of the shooter's own hierarchy.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"
#include "kits/weapons/weapon_def.h"

namespace tw {

class GameObject;
class Projectile;

// What became of one shot.
struct ShotResult {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // after spread
    std::optional<RaycastHit> hit;     // hit-scan: what it struck, if anything
    Projectile* projectile = nullptr;  // projectile: the object now in flight
};

// The nearest collider along the ray within `range` that is not part of `shooterRoot`'s
// hierarchy (nullptr: any collider).
std::optional<RaycastHit> castIgnoring(const Ray& ray, float range, std::uint32_t layerMask,
                                       const GameObject* shooterRoot);

// `forward` turned by a random angle of at most `spreadDegrees`, from the game's generator.
Vec3 spreadDirection(Vec3 forward, float spreadDegrees);

// Gives the hit to the Damageable on or above the struck collider and pushes a moving body.
void deliverHit(const RaycastHit& hit, const WeaponDef& weapon, GameObject* attacker,
                Vec3 direction);

// Fires one shot of `weapon` from `origin` along `forward` (spread applied) for `shooter`
// (its root is spared and named as the attacker).
ShotResult fireShot(const WeaponDef& weapon, Vec3 origin, Vec3 forward, GameObject* shooter);

// What a player sees of a shot that left `muzzle`: the muzzle's flash, a tracer to where a
// hit-scan shot struck (or to the end of its range, at most a long way into the view), and
// the strike (showStrike). Ours and theirs in their own colours: a shooter whose root is
// tagged "Enemy" is theirs. Only for the eye (fx::): nothing where frames are not drawn.
void showShot(const ShotResult& shot, const WeaponDef& weapon, Vec3 muzzle,
              const GameObject& shooter);
// Sparks where a shot struck something solid; a small splash where it struck water (an object
// tagged "water").
void showStrike(const RaycastHit& hit);
// True when `object` or its root is tagged "Enemy".
bool isEnemy(const GameObject& object);

// Rate of fire: a shot may leave once 1 / fireRate seconds of game time have passed since
// the last one (within a tenth of a millisecond, so that frames summed in floats keep the
// rate).
class FireClock {
public:
    bool ready(double now) const { return now >= next_ - 1e-4; }
    // Records a shot at `now` for a weapon of `fireRate` shots a second.
    void fired(double now, float fireRate) { next_ = now + 1.0 / static_cast<double>(fireRate); }

private:
    double next_ = -1e300;
};

}  // namespace tw
