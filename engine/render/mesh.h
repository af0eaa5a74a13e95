// Mesh: triangles with a position, a normal and (if it has them) a colour per vertex. The
// primitives are made in code and
// shared between renderers as std::shared_ptr<const Mesh>; a renderer that moves vertices
// (the sea's waves) works on its own copy (MeshRenderer::editableMesh).
//
// Front faces are wound so that cross(b - a, c - a) points out of the surface: clockwise seen
// from the front in the game's left-handed coordinates. Primitives are centred on the origin;
// round ones stand along y.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace tw {

// A flat grid in the xz plane, facing +y, centred on the origin.
struct GridDef {
    int cellsX = 10;  // cells along x, at least 1
    int cellsZ = 10;  // cells along z, at least 1
    float cellSize = 1.0f;
};

class Mesh {
public:
    Mesh() = default;
    // Asserts one normal per position, whole triangles and indices in range.
    Mesh(std::vector<Vec3> positions, std::vector<Vec3> normals,
         std::vector<std::uint32_t> indices);
    // With a colour per vertex (or none: `colors` empty), which the material's colour
    // multiplies as it is drawn. Asserts one colour per position when there are any.
    Mesh(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<std::uint32_t> indices,
         std::vector<Color> colors);
    // A copy has its own revision.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // --- Primitives. Sizes must be positive and counts at least the minimum (asserts). The
    // same sizes give the same shared mesh (box, sphere, capsule and cylinder are made once).
    // A box of `size` (edge lengths); each face has its own four vertices.
    static std::shared_ptr<const Mesh> box(Vec3 size = Vec3{1.0f});
    // `segments` around (≥ 3) and `rings` from pole to pole (≥ 2).
    static std::shared_ptr<const Mesh> sphere(float radius = 0.5f, int segments = 24,
                                              int rings = 16);
    // `height` includes both rounded ends (a height below 2 × radius gives a sphere);
    // `rings` per rounded end (≥ 1).
    static std::shared_ptr<const Mesh> capsule(float radius = 0.5f, float height = 2.0f,
                                               int segments = 24, int rings = 8);
    // A closed cylinder with flat caps.
    static std::shared_ptr<const Mesh> cylinder(float radius = 0.5f, float height = 2.0f,
                                                int segments = 24);
    // A square of `size` facing +y, `cells` × `cells` quads.
    static std::shared_ptr<const Mesh> plane(float size = 10.0f, int cells = 10);
    // The sea's wave grid: a flat grid whose vertices a component displaces.
    static std::shared_ptr<const Mesh> grid(const GridDef& def = {});

    std::span<const Vec3> positions() const { return positions_; }
    std::span<const Vec3> normals() const { return normals_; }
    // One per vertex, or empty: the mesh is white, and drawn in its material's colour.
    std::span<const Color> colors() const { return colors_; }
    bool hasColors() const { return !colors_.empty(); }
    // Three per triangle, into positions() and normals().
    std::span<const std::uint32_t> indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // The positions, to change in place; the revision moves on.
    std::span<Vec3> editPositions();
    // Smooth normals from the triangles around each vertex (weighted by area); the revision
    // moves on.
    void recalculateNormals();
    // Unique across every mesh of the process, and new after each change: a GPU copy made at
    // one revision is current while the revision is unchanged.
    std::uint64_t revision() const { return revision_; }

private:
    static std::shared_ptr<const Mesh> makeBox(Vec3 size);
    static std::shared_ptr<const Mesh> makeSphere(float radius, int segments, int rings);
    static std::shared_ptr<const Mesh> makeCapsule(float radius, float height, int segments,
                                                   int rings);
    static std::shared_ptr<const Mesh> makeCylinder(float radius, float height, int segments);

    static std::uint64_t nextRevision();

    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<std::uint32_t> indices_;
    std::vector<Color> colors_;
    std::uint64_t revision_ = nextRevision();
};

}  // namespace tw
