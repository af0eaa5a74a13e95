// Turret: the third-person shooter package's turret, below an enemy (or on its own). It aims
// at the nearest living object with one of its target tags within range, turns towards it at
// its turning rate and, while its fire switch is on, fires its weapon (hit-scan or
// projectile) at the weapon's fire rate once it points within the aim tolerance. With the
// switch off it still aims but never fires. The game switches it every frame.
//
// It looks for the nearest target again every `retargetSeconds`, and at once when its target
// dies, leaves the range or goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "kits/weapons/shot.h"
#include "kits/weapons/weapon_def.h"

namespace tw {

class Collider;
class Damageable;

class Turret : public Behaviour {
public:
    bool fireSwitch = false;  // on: may fire at targets in range
    std::vector<std::string> targetTags{"Player"};
    float range = 20.0f;                  // metres to the target object's position
    float retargetSeconds = 0.25f;        // scaled game time
    float turnDegreesPerSecond = 180.0f;  // scaled game time
    float aimToleranceDegrees = 5.0f;
    WeaponDef weapon{.name = "turret", .damage = 5.0f, .fireRate = 2.0f, .range = 30.0f};
    Ref<GameObject> muzzle;  // shots leave along its forward; none: the turret itself
    std::function<void(const ShotResult&)> onShot;

    // The target it aims at (nullptr when none is in range). It aims at the centre of the
    // target's collider, or at its position without one.
    GameObject* target() const { return target_.get(); }
    int shotsFired() const { return shotsFired_; }
    // Stops shooting, as on its owner's death: the switch goes off and the turret is disabled.
    void stop();

    void update() override;

private:
    GameObject* findTarget();
    bool stillValid(GameObject& target);
    void take(GameObject* target);
    Ref<GameObject> target_;
    Ref<Collider> targetCollider_;    // where to aim on it, when it has one
    Ref<Component> targetLifeOwner_;  // keeps targetLife_ valid
    Damageable* targetLife_ = nullptr;
    double nextSearch_ = -1e300;
    FireClock clock_;
    int shotsFired_ = 0;
};

// `from` turned towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace tw
