// Buoyancy: holds a body up on a flat sea. The hull is modelled as a column reaching
// `hullDepth` below the rest waterline: the water lifts the body in proportion to how deep the
// column is in (exactly its weight at rest, when the object's origin is `restHeight` above
// the sea), and damps its heave while it is in. Out of the water it only falls. Works on the
// Rigidbody of its object in each fixed step; without one it does nothing.
#pragma once

#include "engine/core/component.h"

namespace tw {

class Buoyancy : public Behaviour {
public:
    float seaLevel = 0.0f;      // world height of the flat sea, metres
    float restHeight = 0.0f;    // height of the origin above the sea when floating at rest
    float hullDepth = 0.5f;     // depth of the hull below the rest waterline, metres (> 0)
    float heaveDamping = 4.0f;  // per second, on vertical speed while in the water
    float maxImmersion = 3.0f;  // in hull depths; deeper dunks lift no more than this

    // How deep the hull is in the water, in hull depths: 0 out of it, 1 at rest. From the
    // latest pose of the object.
    float immersion() const;
    bool inWater() const { return immersion() > 0.0f; }

    void fixedUpdate() override;
};

}  // namespace tw
