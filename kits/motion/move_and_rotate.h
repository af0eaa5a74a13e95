// MoveAndRotate: moves and turns its object at constant rates, in scaled game time, while it
// is enabled. Mission code switches it on and off (spinning props, a drifting camera, wheels).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace tw {

class MoveAndRotate : public Behaviour {
public:
    Vec3 moveUnitsPerSecond{0.0f};  // along the object's own axes or the world's
    Space moveSpace = Space::Self;
    Vec3 rotateDegreesPerSecond{0.0f};  // Euler rates, z then x then y
    Space rotateSpace = Space::Self;

    void update() override;
};

}  // namespace tw
