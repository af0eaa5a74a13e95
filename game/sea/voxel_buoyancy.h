// VoxelBuoyancy: makes a body float (crates, buoys, wreckage, enemy boats). The body's volume,
// a box in its object's frame, is cut into a grid of voxels; each fixed step every voxel finds
// how deep it lies under the sea's surface above it, pushes up at its centre with the weight
// of the water its submerged share displaces (Archimedes), and is held back by water drag in
// proportion to how fast that point moves through the water. Pushes off the centre tilt the
// body, so it bobs and rolls with the waves, and on a calm sea it settles where its weight
// equals the displaced water's: a crate of half the water's density floats half under.
//
// Needs a Rigidbody on its object (and a sea); without either it does nothing. The volume
// scales with the object's scale. Units: metres, kilograms, seconds.
//
// A kinematic body (an enemy boat that a path moves) is not pushed: instead its floatingPart
// (the hull, a child) rides the waves. Each frame the water heights under the grid's columns
// give a plane; the part rises and falls with the plane's height over the object's own and
// leans with its slope, easing there at followRate, from the pose it was built in (its pose on
// calm water at the object's height).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/sea/sea_surface.h"

namespace tw {

class Rigidbody;

class VoxelBuoyancy : public Behaviour {
public:
    Ref<SeaSurface> sea;          // none: the first active sea of the scene, looked up at start
    Vec3 size{1.0f, 1.0f, 1.0f};  // the floating volume, in the object's local frame
    Vec3 center{0.0f};            // its middle, in the object's local frame
    int voxelsX = 3;              // grid of sample points across the volume (each >= 1)
    int voxelsY = 3;
    int voxelsZ = 3;
    float waterDensity = 1000.0f;  // kg/m³ (sea water is a little more)
    float waterDrag = 1.5f;        // per second: the velocity share the water takes from a fully
                                   // submerged body each second
    Ref<GameObject> floatingPart;  // kinematic bodies: the child that rides the waves
    float followRate = 6.0f;       // per second, how fast the part eases to the waves

    // Share of the volume under water after the latest fixed step, 0..1.
    float submergedFraction() const { return submerged_; }

    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    SeaSurface* water();

    float submerged_ = 0.0f;
    std::vector<float> heights_;  // the water above each voxel, kept for its capacity
    bool restKnown_ = false;      // the floating part's calm-water pose below
    Vec3 restPosition_{0.0f};
    Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tw
