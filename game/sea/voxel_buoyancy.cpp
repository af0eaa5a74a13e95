#include "game/sea/voxel_buoyancy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/sea/sea_plane.h"

namespace tw {

namespace {

// m · (v, 1): the same sums in the same order as glm's, inline.
Vec3 pointIn(const Mat4& m, Vec3 v) {
    return (Vec3(m[0]) * v.x + Vec3(m[1]) * v.y) + (Vec3(m[2]) * v.z + Vec3(m[3]));
}

}  // namespace

void VoxelBuoyancy::start() {
    if (!sea) sea = SeaSurface::find();
    if (GameObject* part = floatingPart.get()) {
        restPosition_ = part->transform().localPosition();
        restRotation_ = part->transform().localRotation();
        restKnown_ = true;
    }
}

SeaSurface* VoxelBuoyancy::water() {
    return SeaSurface::onShow(sea);
}

void VoxelBuoyancy::update() {
    GameObject* part = floatingPart.get();
    Rigidbody* body = getComponent<Rigidbody>();
    if (!part || !restKnown_ || (body && !body->isKinematic())) return;
    SeaSurface* surface = water();
    if (!surface) return;
    // The water under the columns, as a plane over the object's own x and z.
    const Transform& t = transform();
    const SeaPlane plane = seaPlaneUnder(*surface, t, center, {size.x, size.z}, voxelsX, voxelsZ);
    const float a = plane.height - t.position().y;
    const Quat lean = leanOn(plane);
    const float k = 1.0f - std::exp(-followRate * time().deltaTime());
    Transform& pt = part->transform();
    pt.setLocalPosition(glm::mix(pt.localPosition(), restPosition_ + Vec3{0.0f, a, 0.0f}, k));
    pt.setLocalRotation(glm::slerp(pt.localRotation(), lean * restRotation_, k));
}

void VoxelBuoyancy::fixedUpdate() {
    SeaSurface* surface = water();
    Rigidbody* body = getComponent<Rigidbody>();
    if (!surface || !body || body->isKinematic()) {
        submerged_ = 0.0f;
        return;
    }
    const int nx = std::max(voxelsX, 1), ny = std::max(voxelsY, 1), nz = std::max(voxelsZ, 1);
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 worldSize = size * scale;
    const float voxels = static_cast<float>(nx * ny * nz);
    const float voxelVolume = worldSize.x * worldSize.y * worldSize.z / voxels;
    // A voxel is a slab of this height; the water line inside it sets its submerged share.
    // Summed over a column this is exactly the column's submerged height while the body is
    // level, which is what makes the resting depth right.
    const float voxelHeight = worldSize.y / static_cast<float>(ny);
    const Vec3 gravity = Physics::gravity();
    const Vec3 lift = -gravity * (waterDensity * voxelVolume);  // a fully submerged voxel's
    const float dragPerVoxel = waterDrag * body->mass() / voxels;
    const Vec3 com = body->worldCenterOfMass();
    const Vec3 linear = body->velocity();
    const Vec3 spin = body->angularVelocity();

    // The voxels' centres in the world are a lattice: the first one and a step along each of
    // the object's axes. The water above all of them is sampled at once.
    const Mat4& m = t.localToWorldMatrix();
    const Vec3 n{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
    const Vec3 step = size / n;
    const Vec3 first = center + (0.5f / n - 0.5f) * size;
    heights_.resize(static_cast<std::size_t>(nx * ny * nz));
    seaWaveHeightsOnLattice(surface->wavesNow(), Vec3(m * Vec4(first, 1.0f)),
                            Vec3(m * Vec4(step.x, 0.0f, 0.0f, 0.0f)),
                            Vec3(m * Vec4(0.0f, step.y, 0.0f, 0.0f)),
                            Vec3(m * Vec4(0.0f, 0.0f, step.z, 0.0f)), nx, ny, nz, heights_.data());

    Vec3 force{0.0f};
    Vec3 torque{0.0f};
    float submerged = 0.0f;
    const float* water = heights_.data();
    for (int ix = 0; ix < nx; ++ix) {
        for (int iy = 0; iy < ny; ++iy) {
            for (int iz = 0; iz < nz; ++iz, ++water) {
                const Vec3 cell{(static_cast<float>(ix) + 0.5f) / n.x - 0.5f,
                                (static_cast<float>(iy) + 0.5f) / n.y - 0.5f,
                                (static_cast<float>(iz) + 0.5f) / n.z - 0.5f};
                const Vec3 p = pointIn(m, center + cell * size);
                const float depth = *water - p.y;
                const float share = std::clamp(depth / voxelHeight + 0.5f, 0.0f, 1.0f);
                if (share <= 0.0f) continue;
                submerged += share;
                const Vec3 r = p - com;
                const Vec3 pointVelocity = linear + glm::cross(spin, r);
                const Vec3 f = lift * share - pointVelocity * (dragPerVoxel * share);
                force += f;
                torque += glm::cross(r, f);
            }
        }
    }
    submerged_ = submerged / voxels;
    if (submerged <= 0.0f) return;
    body->addForce(force);
    body->addTorque(torque);
}

}  // namespace tw
