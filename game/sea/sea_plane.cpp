/*
 * Reduces a grid of wave heights to a mean and two slopes, which leanOn turns into a rotation. All
 * heights come from one lattice call, and nothing is kept between calls.
 */
#include "game/sea/sea_plane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "game/sea/sea_surface.h"

namespace tw {

SeaPlane seaPlaneUnder(const SeaSurface& surface, const Transform& frame, Vec3 center, Vec2 size,
                       int pointsX, int pointsZ) {
    const int nx = std::max(pointsX, 1), nz = std::max(pointsZ, 1);
    const float fx = static_cast<float>(nx), fz = static_cast<float>(nz);
    // The grid's points in the world are a lattice: its first point and one step along each
    // of the frame's axes.
    const Mat4& m = frame.localToWorldMatrix();
    // Samples sit at cell centres, half a step in from the edge: 2 points over 3 m stand at -0.75
    // and +0.75.
    const Vec3 first =
        center + Vec3{(0.5f / fx - 0.5f) * size.x, 0.0f, (0.5f / fz - 0.5f) * size.y};
    const Vec3 origin = Vec3(m * Vec4(first, 1.0f));
    // The zero w leaves out the frame's translation, so a step carries only its rotation and
    // scale.
    const Vec3 stepX = Vec3(m * Vec4(size.x / fx, 0.0f, 0.0f, 0.0f));
    const Vec3 stepZ = Vec3(m * Vec4(0.0f, 0.0f, size.y / fz, 0.0f));
    std::array<float, 64> small;
    std::vector<float> large;
    float* heights = small.data();
    if (static_cast<std::size_t>(nx * nz) > small.size()) {
        large.resize(static_cast<std::size_t>(nx * nz));
        heights = large.data();
    }
    seaWaveHeightsOnLattice(surface.wavesNow(), origin, stepX, Vec3{0.0f}, stepZ, nx, 1, nz,
                            heights);
    // The grid is symmetric about the centre, so each coefficient is a plain weighted sum.
    float sum = 0.0f, sumX = 0.0f, sumZ = 0.0f, xx = 0.0f, zz = 0.0f;
    for (int ix = 0; ix < nx; ++ix) {
        for (int iz = 0; iz < nz; ++iz) {
            const float u = ((static_cast<float>(ix) + 0.5f) / fx - 0.5f) * size.x;
            const float w = ((static_cast<float>(iz) + 0.5f) / fz - 0.5f) * size.y;
            // z runs fastest: in a 2 by 3 grid, sample (1, 0) is heights[3].
            const float h = heights[ix * nz + iz];
            sum += h;
            sumX += h * u;
            sumZ += h * w;
            xx += u * u;
            zz += w * w;
        }
    }
    SeaPlane plane;
    plane.height = sum / static_cast<float>(nx * nz);
    // Least-squares slope: heights 1.0 and 1.3 at u = -0.75 and +0.75 give 0.225 / 1.125 = 0.2. A
    // single column has u = 0 and so xx = 0, and counts as level.
    plane.slopeX = xx > 0.0f ? sumX / xx : 0.0f;
    plane.slopeZ = zz > 0.0f ? sumZ / zz : 0.0f;
    return plane;
}

Quat leanOn(const SeaPlane& plane) {
    const Vec3 normal = glm::normalize(Vec3{-plane.slopeX, 1.0f, -plane.slopeZ});
    const Vec3 axis = glm::cross(Vec3{0.0f, 1.0f, 0.0f}, normal);
    const float axisLength = glm::length(axis);
    // The cross product's length is the sine of the tilt; near zero it gives no axis to divide by.
    if (axisLength <= 1e-6f) return Quat{1.0f, 0.0f, 0.0f, 0.0f};
    // Rounding could push the sine past 1, where asin gives NaN. The normal's y is positive, so
    // the tilt stays below 90 degrees and asin finds it.
    return glm::angleAxis(std::asin(std::min(axisLength, 1.0f)), axis / axisLength);
}

}  // namespace tw
