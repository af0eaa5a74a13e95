/*
 * Builds low-poly models as a flat list of coloured triangles, then turns that list into one
 * indexed mesh. Round and swept shapes reduce to rings of points that are banded together, capped
 * and turned to face outward; boxes are put together face by face. A shape is built round its own
 * origin and only then moved by its matrix, because the outward tests rely on untransformed
 * points. Corners stay unshared until the final build, which welds them by position, works out
 * normals and then darkens vertices using a grid of surface patches. Roughening and painting
 * change triangles already in the list, so they must come after the shapes they affect and before
 * the build.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/assert.h"

namespace tw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kAreaEpsilon = 1e-10f;  // twice a triangle's area, m², below which it is none
constexpr float kWeldMetres = 1e-4f;    // positions closer than this are one vertex

// NaN and infinity fail as well as zero and negatives, so one test covers a size that came out of
// a bad calculation.
bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// --- Value noise: random values on the integer lattice, blended smoothly in between.

std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, and negative coordinates are cast to unsigned
    // before mixing, so the result does not depend on the platform. The coordinates are mixed in
    // one after another, so swapping x and z gives a different value.
    std::uint32_t h = seed * 0x9E3779B9u;
    for (std::int32_t v : {x, y, z}) {
        h ^= static_cast<std::uint32_t>(v) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

float lattice(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly: 0 maps to -1 and 0xFFFFFF to 1, with both ends
    // reachable.
    return static_cast<float>(hash(x, y, z, seed) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) *
               2.0f -
           1.0f;
}

float smooth(float t) {
    // The slope is zero at t = 0 and t = 1, so neighbouring noise cells join without a visible
    // crease. For example 0.25 gives 0.0625 × 2.5 = 0.156, and 0.5 stays 0.5.
    return t * t * (3.0f - 2.0f * t);
}

// --- Welding: positions quantised to kWeldMetres, so that equal points find each other.

struct Key {
    std::int64_t x, y, z;
    bool operator==(const Key&) const = default;
};

// Two points match when each coordinate rounds to the same multiple of `step`. With a step of
// 0.0001, x = 1.00002 and x = 1.00004 both become 10000.
Key keyOf(Vec3 p, float step) {
    return {static_cast<std::int64_t>(std::llround(p.x / step)),
            static_cast<std::int64_t>(std::llround(p.y / step)),
            static_cast<std::int64_t>(std::llround(p.z / step))};
}

// --- Occlusion: small patches of surface (pieces of the model's triangles), found by cell.

struct Patch {
    Vec3 centre;
    Vec3 normal;  // unit
    float area;
};

// Patches stay in their given order; order_ lists their indices grouped by cell, and start_ marks
// where each cell's group begins. A query then visits only the cells near a point instead of every
// patch.
class PatchGrid {
public:
    // Patches sorted into cubic cells of `cell` metres over their bounds (cells grow if
    // there would be too many).
    PatchGrid(std::vector<Patch> patches, float cell) : patches_(std::move(patches)) {
        // The bounds start inside out so that the first patch sets both. At least one patch is
        // needed; build() makes a grid only when it has faces, and each face yields a patch or
        // more.
        lo_ = Vec3{1e30f};
        Vec3 hi{-1e30f};
        for (const Patch& p : patches_) {
            lo_ = glm::min(lo_, p.centre);
            hi = glm::max(hi, p.centre);
        }
        cell_ = cell;
        // Doubles the cell until the grid has at most 2^20 cells, which bounds the memory of
        // start_. A span of 200 × 200 × 50 m at 1 m needs 201 × 201 × 51, about 2.06 million, so
        // the cell becomes 2 m: 101 × 101 × 26, about 265 thousand.
        for (;;) {
            const Vec3 span = (hi - lo_) / cell_;
            for (int a = 0; a < 3; ++a)
                size_[a] = static_cast<int>(span[a]) + 1;
            if (static_cast<long>(size_[0]) * size_[1] * size_[2] <= 1 << 20) break;
            cell_ *= 2.0f;
        }
        // Counting sort of the patches by cell.
        std::vector<std::uint32_t> cellOf(patches_.size());
        // One entry more than there are cells, and each count is stored one place up, so after the
        // running sum start_[c + 1] is the end of cell c, even for the last cell. Counts of 2, 0
        // and 3 give 0, 2, 2, 5.
        start_.assign(static_cast<std::size_t>(size_[0]) * size_[1] * size_[2] + 1, 0);
        for (std::size_t i = 0; i < patches_.size(); ++i) {
            cellOf[i] = index(cellAt(patches_[i].centre));
            ++start_[cellOf[i] + 1];
        }
        for (std::size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        order_.resize(patches_.size());
        // A moving write position for each cell, copied so that start_ keeps the group beginnings
        // that queries read.
        std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < patches_.size(); ++i)
            order_[fill[cellOf[i]]++] = static_cast<std::uint32_t>(i);
    }

    // How much of the sky above `p` (facing `n`) the patches within `radius` hide, 0..1.
    float occlusion(Vec3 p, Vec3 n, float radius) const {
        // A point outside the patches' bounds is clamped to the nearest cell. That loses nothing:
        // a patch within `radius` of the point is at least as near, along each axis, to the
        // clamped position.
        const glm::ivec3 c = cellAt(p);
        // Rounded up so that no cell touching the radius is missed. build() passes the same radius
        // as the cell size, so this is 1 and at most 27 cells are searched, also when the cells
        // have grown.
        const int reach = static_cast<int>(std::ceil(radius / cell_));
        const float radius2 = radius * radius;
        float hidden = 0.0f;
        for (int x = std::max(c.x - reach, 0); x <= std::min(c.x + reach, size_[0] - 1); ++x) {
            for (int y = std::max(c.y - reach, 0); y <= std::min(c.y + reach, size_[1] - 1); ++y) {
                for (int z = std::max(c.z - reach, 0); z <= std::min(c.z + reach, size_[2] - 1);
                     ++z) {
                    const std::uint32_t cell = index({x, y, z});
                    for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k)
                        hidden += from(patches_[order_[k]], p, n, radius, radius2);
                }
            }
        }
        // Patches are added up without regard to one hiding another, so the sum can pass 1 in a
        // tight corner.
        return std::min(hidden, 1.0f);
    }

private:
    glm::ivec3 cellAt(Vec3 p) const {
        const Vec3 at = (p - lo_) / cell_;
        // The clamp also keeps a patch on the upper bound in the last cell if rounding would put
        // it one beyond.
        return glm::clamp(glm::ivec3(glm::floor(at)), glm::ivec3(0), size_ - glm::ivec3(1));
    }
    std::uint32_t index(glm::ivec3 c) const {
        return static_cast<std::uint32_t>((c.z * size_[1] + c.y) * size_[0] + c.x);
    }

    // The share of the view a patch takes, as a disc of its area seen at its distance and
    // slant, fading out towards `radius`.
    static float from(const Patch& patch, Vec3 p, Vec3 n, float radius, float radius2) {
        // `n` must be a unit vector, since the cosines below divide by the distance alone.
        const Vec3 d = patch.centre - p;
        const float toward = glm::dot(n, d);
        if (toward <= 0.0f) return 0.0f;  // behind the surface
        const float distance2 = glm::dot(d, d);
        // Besides patches out of range, this drops those within a millimetre of the point, before
        // the division by the distance.
        if (distance2 > radius2 || distance2 < 1e-6f) return 0.0f;
        const float distance = std::sqrt(distance2);
        const float receiver = toward / distance;
        // A cosine of 0.05 is about 3 degrees above the surface; without this cut, neighbouring
        // pieces of a nearly flat surface would darken each other.
        if (receiver <= 0.05f) return 0.0f;  // along the surface
        // The absolute value makes a patch hide the view whichever of its sides is seen.
        const float emitter = std::abs(glm::dot(patch.normal, d)) / distance;
        const float fade = 1.0f - distance / radius;
        // The area in the divisor keeps the share below 1 however close the patch is. A patch of π
        // m² seen square on at 1 m with a radius of 2 m gives π / (π + π) = 0.5, halved by the
        // fade to 0.25.
        return patch.area * receiver * emitter / (kPi * distance2 + patch.area) * fade;
    }

    std::vector<Patch> patches_;
    Vec3 lo_{0.0f};
    float cell_ = 1.0f;
    glm::ivec3 size_{1};
    std::vector<std::uint32_t> start_;  // per cell, its first entry in order_
    std::vector<std::uint32_t> order_;  // patch indices, by cell
};

// The triangle cut into k × k pieces, each a patch of its share of the area.
void patchesOf(Vec3 a, Vec3 b, Vec3 c, Vec3 normal, float area, float size,
               std::vector<Patch>& out) {
    // Large triangles are cut up because a patch counts as lying at its centre. An area of 2 m²
    // with `size` 0.5 gives 1.41 / 0.5 = 2.83, so k = 3 and nine pieces; the limit of 8 holds a
    // triangle to 64.
    const int k = std::clamp(static_cast<int>(std::ceil(std::sqrt(area) / size)), 1, 8);
    const float piece = area / static_cast<float>(k * k);
    const Vec3 u = (b - a) / static_cast<float>(k);
    const Vec3 v = (c - a) / static_cast<float>(k);
    for (int i = 0; i < k; ++i) {
        for (int j = 0; i + j < k; ++j) {
            const Vec3 corner = a + u * static_cast<float>(i) + v * static_cast<float>(j);
            out.push_back({corner + (u + v) / 3.0f, normal, piece});
            // The upside-down piece that fills the gap beside the upright one; the last piece of
            // each row has none. For k = 3 that makes 6 upright and 3 upside down, the 9 that
            // `piece` divides the area by.
            if (i + j < k - 1) out.push_back({corner + (u + v) * (2.0f / 3.0f), normal, piece});
        }
    }
}

// A unit vector at right angles to `n`.
Vec3 across(Vec3 n) {
    // Crossing with an axis nearly parallel to `n` would give almost nothing to normalise, so y
    // takes over when `n` lies close to x.
    const Vec3 other = std::abs(n.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return glm::normalize(glm::cross(n, other));
}

// Newell's normal of a polygon, its length twice the polygon's area.
Vec3 newell(std::span<const Vec3> ring) {
    // Summing over the closed ring cancels the choice of origin, so the ring may lie anywhere.
    // Reversing the ring's order reverses the result, which capEnd relies on to aim its caps.
    Vec3 n{0.0f};
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec3 a = ring[i];
        const Vec3 b = ring[(i + 1) % ring.size()];
        n += glm::cross(a, b);
    }
    return n;
}

}  // namespace

Mat4 place(Vec3 position, Vec3 euler, Vec3 scale) {
    return glm::translate(Mat4{1.0f}, position) * glm::mat4_cast(quatFromEuler(euler)) *
           glm::scale(Mat4{1.0f}, scale);
}

float valueNoise(Vec3 p, std::uint32_t seed) {
    // Floor rather than truncation, so that cells do not fold over at zero: -0.3 lies in cell -1
    // with t = 0.7. Coordinates must fit a 32-bit integer.
    const Vec3 f = glm::floor(p);
    const auto x = static_cast<std::int32_t>(f.x);
    const auto y = static_cast<std::int32_t>(f.y);
    const auto z = static_cast<std::int32_t>(f.z);
    const Vec3 t = p - f;
    const float sx = smooth(t.x), sy = smooth(t.y), sz = smooth(t.z);
    // Blends along x at one of the cell's four edges; the results are then blended along y and
    // last along z, which brings in all eight corners.
    const auto row = [&](std::int32_t dy, std::int32_t dz) {
        return std::lerp(lattice(x, y + dy, z + dz, seed), lattice(x + 1, y + dy, z + dz, seed),
                         sx);
    };
    const float near = std::lerp(row(0, 0), row(1, 0), sy);
    const float far = std::lerp(row(0, 1), row(1, 1), sy);
    return std::lerp(near, far, sz);
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    // The shape code counts on this filter: quads that collapse at a pole, or at the edges of a
    // box with no bevel, are passed in and vanish here.
    if (glm::length(glm::cross(b - a, c - a)) <= kAreaEpsilon) return;
    triangles_.push_back({{a, b, c}, color});
}

void MeshBuilder::facing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color) {
    // Swapping b and c reverses the winding. A triangle edge-on to `outward` keeps the order it
    // came in.
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f) {
        triangle(a, b, c, color);
    } else {
        triangle(a, c, b, color);
    }
}

void MeshBuilder::placeSince(std::size_t first, const Mat4& at) {
    // A negative determinant means the matrix mirrors, which would leave each front facing inward;
    // swapping two corners turns it back.
    const bool mirrors = glm::determinant(glm::mat3(at)) < 0.0f;
    for (std::size_t i = first; i < triangles_.size(); ++i) {
        Triangle& t = triangles_[i];
        for (Vec3& p : t.p)
            p = Vec3(at * Vec4(p, 1.0f));
        if (mirrors) std::swap(t.p[1], t.p[2]);
    }
}

// `outward` need not be a unit vector but must not be zero. The ring may run either way, since
// facing() settles each triangle's winding, and a ring of fewer than three points adds nothing.
void MeshBuilder::cap(std::span<const Vec3> ring, Vec3 outward, Color color) {
    // Ear clipping in the ring's own plane, so that an outline with notches (a hull's side, a
    // gun's stock) is closed without triangles outside it.
    const Vec3 n = glm::normalize(outward);
    const Vec3 u = across(n);
    const Vec3 v = glm::cross(n, u);
    std::vector<Vec2> flat;
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        flat.push_back({glm::dot(ring[i], u), glm::dot(ring[i], v)});
        left.push_back(i);
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        const Vec2 a = flat[i], b = flat[(i + 1) % flat.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Multiplying by this sign lets the convexity and inside tests below serve rings of both
    // directions.
    const float turn = area >= 0.0f ? 1.0f : -1.0f;  // the sign a convex corner turns by
    const auto cross2 = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // Strictly inside: a point on the triangle's edge, or one that coincides with a corner, does
    // not stop the ear from being cut.
    const auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return cross2(a, b, p) * turn > 0.0f && cross2(b, c, p) * turn > 0.0f &&
               cross2(c, a, p) * turn > 0.0f;
    };
    // Each round removes exactly one point, either the tip of an ear or the first point when no
    // ear is found, so the loop must end.
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t k = 0; k < left.size(); ++k) {
            const std::size_t ia = left[(k + left.size() - 1) % left.size()];
            const std::size_t ib = left[k];
            const std::size_t ic = left[(k + 1) % left.size()];
            if (cross2(flat[ia], flat[ib], flat[ic]) * turn <= 0.0f) continue;  // not convex
            bool empty = true;
            for (std::size_t other : left) {
                if (other == ia || other == ib || other == ic) continue;
                if (inside(flat[other], flat[ia], flat[ib], flat[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            facing(ring[ia], ring[ib], ring[ic], n, color);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            // The search starts again from the first point, because removing one changes the
            // corners on both sides of it.
            break;
        }
        if (!clipped) {
            // Only points in a line are left: they enclose nothing.
            left.erase(left.begin());
        }
    }
    if (left.size() == 3) facing(ring[left[0]], ring[left[1]], ring[left[2]], n, color);
}

void MeshBuilder::box(Vec3 size, Color color, const Mat4& at, float bevel) {
    TW_ASSERT(positive(size.x) && positive(size.y) && positive(size.z),
              "a box needs positive edge lengths");
    const Vec3 h = size * 0.5f;
    // Staying under half the smallest side keeps h - b positive, so a face cannot shrink to
    // nothing or turn over. With a smallest side of 2 the bevel stops at 0.98.
    const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
    const std::size_t first = triangles_.size();
    // The corner with signs `s`, on the face across `axis`: that face's coordinate in full,
    // the other two cut back by the bevel.
    const auto corner = [&](Vec3 s, int axis) {
        // For a size of 2 on each side, a bevel of 0.25 and signs (1, 1, -1), axis 0 gives (1,
        // 0.75, -0.75). Each box corner thus has three points, one for each face that meets there.
        Vec3 p = s * (h - Vec3{b});
        p[axis] = s[axis] * h[axis];
        return p;
    };
    // A box is convex round its centre: each face points away from it.
    const auto quad = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
        // Four times the quad's centre, which serves as the outward direction only while the box
        // is still centred on the origin.
        const Vec3 out = p0 + p1 + p2 + p3;
        facing(p0, p1, p2, out, color);
        facing(p0, p2, p3, out, color);
    };
    // Three axes give the 6 faces and the 12 edge bevels, and the loop after them the 8 corner
    // triangles: 12 + 24 + 8 = 44 triangles. With no bevel the edge and corner pieces have no
    // area, and 12 remain.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            Vec3 sign{0.0f};
            sign[axis] = s;
            const auto at2 = [&](float su, float sw) {
                Vec3 signs = sign;
                signs[u] = su;
                signs[w] = sw;
                return corner(signs, axis);
            };
            quad(at2(-1, -1), at2(1, -1), at2(1, 1), at2(-1, 1));  // the face
        }
        // The bevels along the edges that run along `axis`, between the faces across u and w.
        for (float su : {-1.0f, 1.0f}) {
            for (float sw : {-1.0f, 1.0f}) {
                Vec3 lo{0.0f}, hi{0.0f};
                lo[axis] = -1.0f;
                hi[axis] = 1.0f;
                lo[u] = hi[u] = su;
                lo[w] = hi[w] = sw;
                quad(corner(lo, u), corner(hi, u), corner(hi, w), corner(lo, w));
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 s{sx, sy, sz};
                facing(corner(s, 0), corner(s, 1), corner(s, 2), s, color);
            }
        }
    }
    placeSince(first, at);
}

void MeshBuilder::loft(std::span<const std::vector<Vec3>> rings, Color color, const Mat4& at) {
    TW_ASSERT(rings.size() >= 2, "a loft needs two rings or more");
    surface(rings, false, color, at);
}

// Winding is made consistent first and correct second: bands and caps agree with each other, then
// one sign test turns the whole surface if needed. This is why callers may list rings or profile
// points in either direction. `rings` must not be empty.
void MeshBuilder::surface(std::span<const std::vector<Vec3>> rings, bool loop, Color color,
                          const Mat4& at) {
    const std::size_t n = rings.front().size();
    TW_ASSERT(n >= 3, "a loft's rings need three points or more");
    for (const auto& ring : rings)
        TW_ASSERT(ring.size() == n, "a loft's rings need the same number of points");
    const std::size_t first = triangles_.size();
    // Every band wound the same way round, and each end capped the way that closes it: the
    // first ring against its order, the last along it. Which way that faces is settled below.
    const std::size_t bands = loop ? rings.size() : rings.size() - 1;
    for (std::size_t i = 0; i < bands; ++i) {
        const auto& lo = rings[i];
        const auto& up = rings[(i + 1) % rings.size()];
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t k = (j + 1) % n;
            // Where one ring is a single point, one of these two triangles has no area and is
            // dropped, leaving a clean fan.
            triangle(lo[j], lo[k], up[k], color);
            triangle(lo[j], up[k], up[j], color);
        }
    }
    const auto capEnd = [&](const std::vector<Vec3>& ring, bool along) {
        // Copied because the caller's ring must keep its order. The cap's normal comes from the
        // ordered points, so its border runs opposite to the band's edge beside it, as a closed
        // surface needs.
        std::vector<Vec3> ordered(ring.begin(), ring.end());
        if (!along) std::reverse(ordered.begin(), ordered.end());
        const Vec3 normal = newell(ordered);
        if (glm::length(normal) <= kAreaEpsilon) return;  // a point or a line: nothing to close
        cap(ordered, normal, color);
    };
    if (!loop) {
        capEnd(rings.front(), false);
        capEnd(rings.back(), true);
    }
    // A closed surface wound inside out encloses a negative volume: turn it round.
    float volume = 0.0f;
    // The sum is six times the enclosed volume, and only its sign matters. The caps must be in
    // already: without them the surface is open and the sum depends on where the origin lies.
    for (std::size_t i = first; i < triangles_.size(); ++i) {
        const Triangle& t = triangles_[i];
        volume += glm::dot(t.p[0], glm::cross(t.p[1], t.p[2]));
    }
    if (volume < 0.0f) {
        for (std::size_t i = first; i < triangles_.size(); ++i)
            std::swap(triangles_[i].p[1], triangles_[i].p[2]);
    }
    // Comes after the volume test, and keeps its result even when `at` mirrors.
    placeSince(first, at);
}

void MeshBuilder::revolve(std::span<const Vec2> profile, int segments, Color color,
                          const Mat4& at) {
    TW_ASSERT(profile.size() >= 2, "a profile to turn needs two points or more");
    TW_ASSERT(segments >= 3, "a turned profile needs three segments or more");
    // The comparison is exact, so a loop's last point must be a copy of its first, not merely
    // close to it.
    const bool loop = profile.size() >= 4 && profile.front() == profile.back();
    std::vector<std::vector<Vec3>> rings;
    rings.reserve(profile.size());
    // A loop's repeated last point is left out, since surface() joins the last ring back to the
    // first itself.
    for (const Vec2& p : loop ? profile.first(profile.size() - 1) : profile) {
        TW_ASSERT(std::isfinite(p.x) && p.x >= 0.0f && std::isfinite(p.y),
                  "a profile's radii are zero or more");
        std::vector<Vec3> ring;
        for (int j = 0; j < segments; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            // A radius of 0 puts the ring's points all in one place, which surface() then treats
            // as a pole without a cap.
            ring.push_back({p.x * std::sin(a), p.y, p.x * std::cos(a)});
        }
        rings.push_back(std::move(ring));
    }
    surface(rings, loop, color, at);
}

void MeshBuilder::tube(float innerRadius, float outerRadius, float height, int segments,
                       Color color, const Mat4& at) {
    TW_ASSERT(positive(innerRadius) && outerRadius > innerRadius && positive(height),
              "a tube needs 0 < inner radius < outer radius and a height");
    const float h = 0.5f * height;
    // The cross-section of the wall, with its first point repeated at the end so that revolve()
    // takes it as a loop.
    const Vec2 profile[] = {{innerRadius, -h},
                            {outerRadius, -h},
                            {outerRadius, h},
                            {innerRadius, h},
                            {innerRadius, -h}};
    revolve(profile, segments, color, at);
}

void MeshBuilder::cylinder(float radius, float height, int segments, Color color, const Mat4& at) {
    TW_ASSERT(positive(radius) && positive(height), "a cylinder needs a positive size");
    cone(radius, radius, height, segments, color, at);
}

void MeshBuilder::cone(float bottomRadius, float topRadius, float height, int segments, Color color,
                       const Mat4& at) {
    TW_ASSERT(positive(height) && bottomRadius >= 0.0f && topRadius >= 0.0f &&
                  bottomRadius + topRadius > 0.0f,
              "a cone needs a height and a radius");
    const Vec2 profile[] = {{bottomRadius, -0.5f * height}, {topRadius, 0.5f * height}};
    revolve(profile, segments, color, at);
}

void MeshBuilder::sphere(float radius, int segments, int rings, Color color, const Mat4& at) {
    TW_ASSERT(positive(radius), "a sphere needs a positive radius");
    TW_ASSERT(rings >= 2, "a sphere needs two rings or more");
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The poles get an exact 0 because the sine of a rounded π is not quite zero and would
        // leave a tiny ring there. Two rings give the profile (0, -r), (r, 0), (0, r).
        profile.push_back(
            {i == 0 || i == rings ? 0.0f : radius * std::sin(a), -radius * std::cos(a)});
    }
    revolve(profile, segments, color, at);
}

void MeshBuilder::extrude(std::span<const Vec2> outline, float depth, Color color, const Mat4& at) {
    TW_ASSERT(outline.size() >= 3, "an outline needs three points or more");
    TW_ASSERT(positive(depth), "an outline needs a positive depth");
    std::vector<Vec3> back, front;
    for (const Vec2& p : outline) {
        back.push_back({p.x, p.y, -0.5f * depth});
        front.push_back({p.x, p.y, 0.5f * depth});
    }
    // Both rings keep the outline's order, so point j of one lies straight across from point j of
    // the other.
    const std::vector<Vec3> rings[] = {back, front};
    loft(rings, color, at);
}

void MeshBuilder::add(const MeshBuilder& other, const Mat4& at) {
    const std::size_t first = triangles_.size();
    triangles_.insert(triangles_.end(), other.triangles_.begin(), other.triangles_.end());
    placeSince(first, at);
}

void MeshBuilder::roughen(float amplitude, float wavelength, std::uint32_t seed,
                          int firstTriangle) {
    TW_ASSERT(positive(wavelength), "roughening needs a positive wavelength");
    for (std::size_t i = static_cast<std::size_t>(std::max(firstTriangle, 0));
         i < triangles_.size(); ++i) {
        for (Vec3& p : triangles_[i].p) {
            // Taken before `p` moves, so the three offsets sample one point. The offset depends on
            // position alone, so coinciding corners of different triangles stay together; a corner
            // shared with a triangle before `firstTriangle` parts from it.
            const Vec3 q = p / wavelength;
            // Each axis moves by up to `amplitude` on its own, with its own seed. A call uses up
            // `seed` to `seed + 2`, so calls that should differ need seeds at least three apart.
            p += amplitude *
                 Vec3{valueNoise(q, seed), valueNoise(q, seed + 1), valueNoise(q, seed + 2)};
        }
    }
}

void MeshBuilder::paint(const std::function<Color(Vec3, Vec3, Color)>& paint, int firstTriangle) {
    for (std::size_t i = static_cast<std::size_t>(std::max(firstTriangle, 0));
         i < triangles_.size(); ++i) {
        Triangle& t = triangles_[i];
        const Vec3 face = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        const float length = glm::length(face);
        // Roughening or a flattening placement can leave a triangle with no area; it gets the up
        // direction rather than a division by zero.
        const Vec3 normal = length > 0.0f ? face / length : kVecUp;
        t.color = paint((t.p[0] + t.p[1] + t.p[2]) / 3.0f, normal, t.color);
    }
}

std::shared_ptr<const Mesh> MeshBuilder::build(const MeshFinish& finish) const {
    struct Face {
        // Points into triangles_, which stays unchanged while build() runs.
        const Triangle* t;
        Vec3 normal;  // unit
        float area;
    };
    std::vector<Face> faces;
    faces.reserve(triangles_.size());
    for (const Triangle& t : triangles_) {
        const Vec3 cross = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        const float twice = glm::length(cross);
        if (twice <= kAreaEpsilon) continue;  // moved flat by roughening
        faces.push_back({&t, cross / twice, 0.5f * twice});
    }

    // Every corner of every face, sorted by place: the corners at one place are a run, and
    // share one position, whichever face or normal they come with (so that parts meeting
    // there meet exactly).
    struct Corner {
        Key at;
        std::uint32_t face;
        std::uint32_t k;  // which of the face's three
    };
    std::vector<Corner> corners;
    corners.reserve(faces.size() * 3);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (std::uint32_t k = 0; k < 3; ++k)
            corners.push_back(
                {keyOf(faces[f].t->p[k], kWeldMetres), static_cast<std::uint32_t>(f), k});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) {
        return std::tie(a.at.x, a.at.y, a.at.z) < std::tie(b.at.x, b.at.y, b.at.z);
    });
    // The small margin lets coplanar faces share a normal despite rounding, even at 0 degrees. At
    // 40 degrees the limit is 0.7659: neighbouring sides of a ten-sided cylinder, 36 degrees
    // apart, give 0.809 and blend, while side and cap give 0 and stay crisp.
    const float smoothCos =
        std::cos(std::clamp(finish.smoothDegrees, 0.0f, 180.0f) * kPi / 180.0f) - 1e-4f;

    std::vector<Vec3> positions, normals;
    std::vector<Color> colors;
    // Sized in advance because corners are visited by place, not by face.
    std::vector<std::uint32_t> indices(faces.size() * 3);
    for (std::size_t g0 = 0; g0 < corners.size();) {
        std::size_t g1 = g0 + 1;
        while (g1 < corners.size() && corners[g1].at == corners[g0].at)
            ++g1;
        const Vec3 p = faces[corners[g0].face].t->p[corners[g0].k];
        const std::size_t firstVertex = positions.size();
        for (std::size_t c = g0; c < g1; ++c) {
            const Face& face = faces[corners[c].face];
            // Smooth across the faces round this place that meet this one at a shallow angle.
            Vec3 sum{0.0f};
            // Faces are compared with this one only, not in a chain, so two corners at one place
            // can get different normals.
            for (std::size_t o = g0; o < g1; ++o) {
                const Face& other = faces[corners[o].face];
                if (glm::dot(other.normal, face.normal) >= smoothCos)
                    sum += other.normal * other.area;
            }
            const float length = glm::length(sum);
            // Opposite faces can cancel out when the smoothing angle is wide; the face's own
            // normal then stands in.
            const Vec3 n = length > 1e-12f ? sum / length : face.normal;
            // One vertex for each normal and colour met at this place.
            std::size_t v = firstVertex;
            // Searches only the vertices made at this place. The normals' limit is a squared
            // length, so they count as equal within 0.001, while colours must match exactly.
            while (v < positions.size() && !(glm::dot(normals[v] - n, normals[v] - n) < 1e-6f &&
                                             colors[v] == face.t->color))
                ++v;
            if (v == positions.size()) {
                positions.push_back(p);
                normals.push_back(n);
                colors.push_back(face.t->color);
            }
            // Face f owns slots 3f to 3f + 2, so triangle order and winding survive the sort.
            indices[corners[c].face * 3 + corners[c].k] = static_cast<std::uint32_t>(v);
        }
        g0 = g1;
    }

    // Runs after welding, so each vertex is darkened once and the colours compared above are still
    // the painted ones.
    if (finish.occlusion > 0.0f && positive(finish.occlusionRadius) && !faces.empty()) {
        const float radius = finish.occlusionRadius;
        std::vector<Patch> patches;
        for (const Face& f : faces)
            patchesOf(f.t->p[0], f.t->p[1], f.t->p[2], f.normal, f.area, 0.5f * radius, patches);
        const PatchGrid grid(std::move(patches), radius);
        const float strength = std::clamp(finish.occlusion, 0.0f, 1.0f);
        for (std::size_t v = 0; v < positions.size(); ++v) {
            // Looked at from a hair above the surface, so that it does not hide itself.
            const float hidden =
                grid.occlusion(positions[v] + normals[v] * (0.02f * radius), normals[v], radius);
            // Alpha is left alone. A strength of 0.6 with half the view hidden multiplies the
            // colour by 0.7.
            colors[v] = Color{Vec3(colors[v]) * (1.0f - strength * hidden), colors[v].a};
        }
    }
    return std::make_shared<const Mesh>(std::move(positions), std::move(normals),
                                        std::move(indices), std::move(colors));
}

}  // namespace tw
