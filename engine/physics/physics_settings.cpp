/*
 * Keeps gravity and a symmetric matrix of colliding layers, and raises a version number that
 * PhysicsWorld compares before each step to learn of changes.
 */
#include "engine/physics/physics_settings.h"

#include "engine/base/assert.h"

namespace tw {

PhysicsSettings::PhysicsSettings(Runtime& /*runtime*/) {
    matrix_.fill(~0u);
}

void PhysicsSettings::setGravity(Vec3 g) {
    gravity_ = g;
    ++version_;
}

void PhysicsSettings::ignoreLayerCollision(int a, int b, bool ignore) {
    TW_ASSERT(a >= 0 && a < 32 && b >= 0 && b < 32, "layers run from 0 to 31");
    // Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. Both rows change together,
    // so comparing row a alone shows whether anything changed.
    const std::uint32_t before = matrix_[a];
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    if (matrix_[a] != before) ++version_;
}

bool PhysicsSettings::layersCollide(int a, int b) const {
    TW_ASSERT(a >= 0 && a < 32 && b >= 0 && b < 32, "layers run from 0 to 31");
    return (matrix_[a] >> b) & 1u;
}

}  // namespace tw
