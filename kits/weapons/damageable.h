// Damageable: what shots look for on the object they strike (health, a damage receiver, a
// tank). A shot that hits a collider gives its hit to the first enabled Damageable on the
// collider's object or above it, so a head collider below an enemy hurts the enemy.
#pragma once

#include "engine/core/math.h"

namespace tw {

class Collider;
class GameObject;

// One hit, as the shot or the game code delivers it. Pointers are valid for the call only.
struct Hit {
    float damage = 0.0f;             // health points; receivers round to whole hit points
    GameObject* attacker = nullptr;  // the shooter's root object, when known
    Collider* collider = nullptr;    // the collider struck, when a shot struck one
    Vec3 point{0.0f};                // world position of the hit
    Vec3 direction{0.0f};            // unit direction the shot travelled
};

class Damageable {
public:
    virtual ~Damageable() = default;
    // Takes the hit under the game's damage rules; a dead target ignores it.
    virtual void takeHit(const Hit& hit) = 0;
    // Still able to be hurt (health or hit points above 0).
    virtual bool alive() const = 0;
};

}  // namespace tw
