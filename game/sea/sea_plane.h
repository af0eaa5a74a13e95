// The water under a floating thing's footprint, as a plane: the sea's height is sampled at a
// grid of points across the footprint (a rectangle in the object's own x and z, at the
// object's origin height) and fitted with h = height + slopeX · x + slopeZ · z over the
// object's local x and z. What a hull that cannot follow every ripple rides on.
#pragma once

#include "engine/core/math.h"

namespace tw {

class SeaSurface;
class Transform;

struct SeaPlane {
    float height = 0.0f;  // mean world y of the water under the footprint
    float slopeX = 0.0f;  // rise of the water per local unit along the object's x
    float slopeZ = 0.0f;  // and along its z
};

// Samples `surface` now at pointsX × pointsZ points (each clamped to >= 1) spread evenly over
// the footprint `size` (local x and z extent) centred on `center` in `frame`'s local space.
SeaPlane seaPlaneUnder(const SeaSurface& surface, const Transform& frame, Vec3 center, Vec2 size,
                       int pointsX, int pointsZ);

// The turn that takes a level object's up to the plane's normal, in the frame's local space
// (identity on a level plane).
Quat leanOn(const SeaPlane& plane);

}  // namespace tw
