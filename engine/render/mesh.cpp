/*
 * Builds triangle meshes, keeps their data consistent and numbers their changes. A primitive
 * request goes through a shared cache and, on a miss, to a make function that checks the sizes,
 * fills a Builder and moves its arrays into a Mesh, whose constructor checks them again. Planes
 * and grids skip the cache and are built anew for every call. Round shapes are profiles of rings
 * turned about the y axis, while boxes and grids are made of quads. Assigning to a mesh, opening
 * its positions for editing or recalculating its normals gives it a fresh revision from one
 * process-wide counter.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>

#include "engine/base/assert.h"

namespace tw {

namespace {

// A ring of a shape turned about the y axis: its radius, height and the normal's radial and
// vertical parts. A ring of radius 0 is a single vertex (a pole or a cap's centre).
struct Ring {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

struct Builder {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;

    // Returns the index of the new vertex, which the triangle code uses to refer to it. The normal
    // may have any length but zero, since it is normalised here.
    std::uint32_t vertex(Vec3 p, Vec3 n) {
        positions.push_back(p);
        normals.push_back(glm::normalize(n));
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // Two triangles over the quad a b c d (in order around it), wound to face `normal`.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vec3 normal) {
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The winding follows from the positions, so callers need not care which way round they
        // list the corners. In flatGrid the corners run +x then +z, whose cross product points to
        // -y, so the second branch flips both triangles to face up.
        if (glm::dot(face, normal) >= 0.0f) {
            indices.insert(indices.end(), {a, b, c, a, c, d});
        } else {
            indices.insert(indices.end(), {a, c, b, a, d, c});
        }
    }

    // Rings listed upwards along the profile (from the bottom, or from a cap's centre out),
    // joined band by band. Angle 0 lies on +z and angles grow towards +x.
    void lathe(const std::vector<Ring>& rings, int segments) {
        std::vector<std::uint32_t> below;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            const Ring& ring = rings[r];
            std::vector<std::uint32_t> row;
            // A ring of radius 0 would put all its vertices on one point, so it gets a single one,
            // and join() recognises it by that size.
            const int count = ring.radius > 0.0f ? segments : 1;
            for (int j = 0; j < count; ++j) {
                const float a = 2.0f * std::numbers::pi_v<float> * j / segments;
                const Vec3 out{std::sin(a), 0.0f, std::cos(a)};
                row.push_back(vertex(Vec3{0.0f, ring.y, 0.0f} + out * ring.radius,
                                     out * ring.normalRadial + Vec3{0.0f, ring.normalY, 0.0f}));
            }
            // The first ring has nothing below it; n rings give n - 1 bands.
            if (r > 0) join(below, row, segments);
            below = std::move(row);
        }
    }

    void join(const std::vector<std::uint32_t>& lo, const std::vector<std::uint32_t>& up,
              int segments) {
        for (int j = 0; j < segments; ++j) {
            // Wraps the last segment back to the first vertex: with 8 segments, j = 7 joins to k =
            // 0, so the seam needs no duplicate vertices.
            const int k = (j + 1) % segments;
            // Next to a single-vertex ring each segment is one triangle instead of two. All three
            // orders wind the same way seen from outside, given rings listed as lathe() asks; a
            // reversed profile would turn the faces inwards.
            if (lo.size() == 1) {
                indices.insert(indices.end(), {lo[0], up[k], up[j]});
            } else if (up.size() == 1) {
                indices.insert(indices.end(), {lo[j], lo[k], up[0]});
            } else {
                indices.insert(indices.end(), {lo[j], lo[k], up[j], lo[k], up[k], up[j]});
            }
        }
    }

    // A flat grid of nx × nz cells of `cell` in the xz plane at height 0, facing +y.
    void flatGrid(int nx, int nz, float cell) {
        // Centres the grid on the origin: 4 cells of 2.5 run from -5 to 5.
        const Vec3 origin{-0.5f * nx * cell, 0.0f, -0.5f * nz * cell};
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (int z = 0; z <= nz; ++z) {
            for (int x = 0; x <= nx; ++x)
                vertex(origin + Vec3{x * cell, 0.0f, z * cell}, kVecUp);
        }
        const auto at = [&](int x, int z) {
            // Vertices lie row by row along x, nx + 1 to a row: with nx = 4, (1, 2) is 2 * 5 + 1 =
            // 11 past base.
            return base + static_cast<std::uint32_t>(z * (nx + 1) + x);
        };
        for (int z = 0; z < nz; ++z) {
            for (int x = 0; x < nx; ++x)
                quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1), kVecUp);
        }
    }

    std::shared_ptr<const Mesh> done() {
        // Moves the arrays out, so the builder is spent after this call.
        return std::make_shared<const Mesh>(std::move(positions), std::move(normals),
                                            std::move(indices));
    }
};

bool positive(float v) {
    // Infinity would pass the comparison alone, so it is ruled out first.
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

Mesh::Mesh(std::vector<Vec3> positions, std::vector<Vec3> normals,
           std::vector<std::uint32_t> indices)
    : positions_(std::move(positions)), normals_(std::move(normals)), indices_(std::move(indices)) {
    // The checks read the members because the parameters have already been moved from. Indices are
    // verified here once, which lets recalculateNormals() use them unchecked.
    TW_ASSERT(normals_.size() == positions_.size(), "a mesh needs one normal per position");
    TW_ASSERT(indices_.size() % 3 == 0, "mesh indices come in whole triangles");
    for (std::uint32_t i : indices_)
        TW_ASSERT(i < positions_.size(), "mesh index out of range");
}

Mesh::Mesh(std::vector<Vec3> positions, std::vector<Vec3> normals,
           std::vector<std::uint32_t> indices, std::vector<Color> colors)
    : Mesh(std::move(positions), std::move(normals), std::move(indices)) {
    TW_ASSERT(colors.empty() || colors.size() == positions_.size(),
              "a mesh's colours come one per position");
    colors_ = std::move(colors);
}

// revision_ is left out on purpose of the list: the copy does not take over the other mesh's
// number.
Mesh::Mesh(const Mesh& other)
    : positions_(other.positions_),
      normals_(other.normals_),
      indices_(other.indices_),
      colors_(other.colors_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions_ = other.positions_;
        normals_ = other.normals_;
        indices_ = other.indices_;
        colors_ = other.colors_;
        // The contents have changed, so the old number must not stand for them; self-assignment
        // changes nothing and keeps it.
        revision_ = nextRevision();
    }
    return *this;
}

std::uint64_t Mesh::nextRevision() {
    static std::atomic<std::uint64_t> counter{0};
    // Counts up before returning, so the first number is 1, and the atomic keeps two threads from
    // drawing the same one.
    return ++counter;
}

std::span<Vec3> Mesh::editPositions() {
    // The number changes when the span is handed out, before the caller writes. Call this again
    // for each round of edits, as later writes through an old span leave the revision unchanged.
    // Normals stay as they were until recalculateNormals().
    revision_ = nextRevision();
    return positions_;
}

void Mesh::recalculateNormals() {
    std::fill(normals_.begin(), normals_.end(), Vec3{0.0f});
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // The cross product's length is twice the area: bigger triangles weigh more.
        const Vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        // Triangles sharing a vertex blend into one smooth normal, while corners with vertices of
        // their own, like a box's, stay sharp.
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vec3& n : normals_) {
        const float len = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, has no direction to normalise, so it
        // points up rather than dividing by zero.
        n = len > 1e-12f ? n / len : kVecUp;
    }
    revision_ = nextRevision();
}

namespace {

// The primitives a scene asks for, by kind and size: every load of a scene asks again for the
// same few hundred, and a primitive never changes, so each is made once and shared. A cache
// grown past kMaxKept (sizes that keep changing) forgets everything and starts again; the
// meshes in use stay with their renderers.
using PrimitiveKey = std::tuple<int, float, float, float, int, int>;
constexpr std::size_t kMaxKept = 1024;

template <class Make>
std::shared_ptr<const Mesh> kept(const PrimitiveKey& key, Make&& make) {
    static std::mutex mutex;
    static std::map<PrimitiveKey, std::shared_ptr<const Mesh>> made;
    // Held while make() runs, so two threads asking for the same key build it once. The mutex is
    // not recursive: a maker must not call kept() itself.
    std::lock_guard lock(mutex);
    if (auto it = made.find(key); it != made.end()) return it->second;
    if (made.size() >= kMaxKept) made.clear();
    auto mesh = make();
    made.emplace(key, mesh);
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::box(Vec3 size) {
    // The key's first number tells the kinds apart, and fields a kind does not use are 0 so that
    // equal requests compare equal.
    return kept({0, size.x, size.y, size.z, 0, 0}, [&] { return makeBox(size); });
}

std::shared_ptr<const Mesh> Mesh::sphere(float radius, int segments, int rings) {
    return kept({1, radius, 0.0f, 0.0f, segments, rings},
                [&] { return makeSphere(radius, segments, rings); });
}

std::shared_ptr<const Mesh> Mesh::capsule(float radius, float height, int segments, int rings) {
    return kept({2, radius, height, 0.0f, segments, rings},
                [&] { return makeCapsule(radius, height, segments, rings); });
}

std::shared_ptr<const Mesh> Mesh::cylinder(float radius, float height, int segments) {
    return kept({3, radius, height, 0.0f, segments, 0},
                [&] { return makeCylinder(radius, height, segments); });
}

std::shared_ptr<const Mesh> Mesh::makeBox(Vec3 size) {
    TW_ASSERT(positive(size.x) && positive(size.y) && positive(size.z),
              "a box needs positive edge lengths");
    Builder b;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {kVecRight, kVecUp, kVecForward};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order, scaled to half edges. For size (2, 4, 6) the x faces
        // sit at x = ±1 and span ±2 in y and ±3 in z.
        const Vec3 u = axes[(axis + 1) % 3] * h[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3] * h[(axis + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * side;
            const Vec3 c = n * h[axis];
            // Each face gets four vertices of its own so its normal stays flat: 24 vertices and 12
            // triangles in all.
            const std::uint32_t p0 = b.vertex(c - u - v, n);
            const std::uint32_t p1 = b.vertex(c + u - v, n);
            const std::uint32_t p2 = b.vertex(c + u + v, n);
            const std::uint32_t p3 = b.vertex(c - u + v, n);
            b.quad(p0, p1, p2, p3, n);
        }
    }
    return b.done();
}

std::shared_ptr<const Mesh> Mesh::makeSphere(float radius, int segments, int rings) {
    TW_ASSERT(positive(radius), "a sphere needs a positive radius");
    TW_ASSERT(segments >= 3 && rings >= 2, "a sphere needs 3 segments and 2 rings or more");
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        // Latitude runs from -90 to 90 degrees; with rings = 2 the profile is pole, equator, pole.
        const float lat = std::numbers::pi_v<float> * (static_cast<float>(i) / rings - 0.5f);
        const bool pole = i == 0 || i == rings;
        // The rounded cosine at a pole need not be exactly 0, so the radius is set to 0 to get a
        // single vertex there.
        profile.push_back({pole ? 0.0f : radius * std::cos(lat), radius * std::sin(lat),
                           std::cos(lat), std::sin(lat)});
    }
    Builder b;
    b.lathe(profile, segments);
    return b.done();
}

std::shared_ptr<const Mesh> Mesh::makeCapsule(float radius, float height, int segments, int rings) {
    TW_ASSERT(positive(radius) && positive(height), "a capsule needs a positive size");
    TW_ASSERT(segments >= 3 && rings >= 1, "a capsule needs 3 segments and 1 ring or more");
    // Height counts the round ends: radius 0.5 and height 2 give 0.5, so the tips reach ±1. A
    // height of twice the radius or less gives 0, leaving a sphere of that radius.
    const float half = std::max(0.0f, 0.5f * height - radius);  // half the straight part
    std::vector<Ring> profile;
    // Lower end from its pole up to the equator, then the upper end from its equator up.
    for (int end = 0; end < 2; ++end) {
        const float centre = end == 0 ? -half : half;
        for (int i = 0; i <= rings; ++i) {
            // A second equator at the same height would add a band of triangles with no area.
            if (end == 1 && i == 0 && half == 0.0f) continue;  // no straight part: one equator
            const float t = static_cast<float>(i) / rings;
            const float lat = 0.5f * std::numbers::pi_v<float> * (end == 0 ? t - 1.0f : t);
            const bool pole = (end == 0 && i == 0) || (end == 1 && i == rings);
            profile.push_back({pole ? 0.0f : radius * std::cos(lat),
                               centre + radius * std::sin(lat), std::cos(lat), std::sin(lat)});
        }
    }
    Builder b;
    b.lathe(profile, segments);
    return b.done();
}

std::shared_ptr<const Mesh> Mesh::makeCylinder(float radius, float height, int segments) {
    TW_ASSERT(positive(radius) && positive(height), "a cylinder needs a positive size");
    TW_ASSERT(segments >= 3, "a cylinder needs 3 segments or more");
    const float h = 0.5f * height;
    Builder b;
    // Three separate lathes, so each rim has two sets of vertices, one with the cap's normal and
    // one with the side's, which keeps the edge sharp.
    b.lathe({{0.0f, -h, 0.0f, -1.0f}, {radius, -h, 0.0f, -1.0f}}, segments);  // bottom cap
    b.lathe({{radius, -h, 1.0f, 0.0f}, {radius, h, 1.0f, 0.0f}}, segments);   // side
    b.lathe({{radius, h, 0.0f, 1.0f}, {0.0f, h, 0.0f, 1.0f}}, segments);      // top cap
    return b.done();
}

std::shared_ptr<const Mesh> Mesh::plane(float size, int cells) {
    TW_ASSERT(positive(size) && cells >= 1, "a plane needs a positive size and a cell");
    // `size` is the whole edge: 10 over 4 cells gives cells of 2.5.
    return grid(GridDef{.cellsX = cells, .cellsZ = cells, .cellSize = size / cells});
}

std::shared_ptr<const Mesh> Mesh::grid(const GridDef& def) {
    TW_ASSERT(def.cellsX >= 1 && def.cellsZ >= 1 && positive(def.cellSize),
              "a grid needs a cell or more of positive size");
    Builder b;
    b.flatGrid(def.cellsX, def.cellsZ, def.cellSize);
    return b.done();
}

}  // namespace tw
