// Projectile: a shot in flight, made by fireShot for projectile weapons. Each fixed step it
// sweeps the path it travels with a ray cast, so fast shots do not pass through thin targets;
// it hits the first collider outside its shooter's hierarchy, then goes. It also goes when
// it has travelled its weapon's range.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kits/weapons/weapon_def.h"

namespace tw {

class Projectile : public Behaviour {
public:
    // Sets the shot off; called once, by fireShot.
    void launch(const WeaponDef& weapon, Vec3 velocity, GameObject* shooterRoot);

    Vec3 velocity() const { return velocity_; }
    float travelled() const { return travelled_; }

    void fixedUpdate() override;

private:
    WeaponDef weapon_;
    Vec3 velocity_{0.0f};
    Ref<GameObject> shooter_;
    float travelled_ = 0.0f;
    bool done_ = false;
};

}  // namespace tw
