// PhysicsSettings: what holds for every scene's physics world during the run: gravity and the
// layer collision matrix. A runtime system (runtime().system<PhysicsSettings>()); worlds read
// it before each step.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace tw {

class Runtime;

class PhysicsSettings : public System {
public:
    explicit PhysicsSettings(Runtime& runtime);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 metresPerSecondSquared);

    // Layers 0..31 (asserts outside). Ignored pairs of layers neither touch nor trigger.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;
    // Bit b of row a is set when layers a and b collide.
    const std::array<std::uint32_t, 32>& matrix() const { return matrix_; }

    // Grows with every change, so worlds can tell when to refilter their pairs.
    std::uint32_t version() const { return version_; }

private:
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> matrix_;
    std::uint32_t version_ = 0;
};

}  // namespace tw
