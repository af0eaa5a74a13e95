/*
 * Builds shapes with MeshBuilder and checks the finished meshes: their surfaces, vertex counts,
 * colours, shading and roughening. Each test adds parts to a builder, may paint or roughen them,
 * and then calls build, which returns the mesh whose arrays are inspected. The broadest test runs
 * a table of shapes through one closure measurement, which needs no knowledge of how a shape was
 * made. The others work out expected counts, areas or bounds by hand, so a change in how faces are
 * split or vertices shared shows up as a different number.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
constexpr float kPi = std::numbers::pi_v<float>;

using Point = std::tuple<long, long, long>;

// Rounds to a ten-thousandth of a unit, so vertices that were split for their normal or colour
// still compare as one corner: x = 0.20001 and x = 0.2 both become 2000.
Point pointOf(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// What a closed, outward-facing surface must show: every edge (between welded positions)
// walked once each way by the triangles on its two sides, a positive enclosed volume, and
// every vertex normal on the front side of its triangles.
struct Closure {
    int openEdges = 0;      // edges with no partner walked the other way
    int repeatedEdges = 0;  // edges walked the same way by two triangles
    int backNormals = 0;    // vertex normals pointing behind their triangle
    float volume = 0.0f;    // m³, positive when the faces point out
};

// Records every triangle edge as a directed pair of welded points, then looks up each pair's
// reverse. Welding by position matters because flat shading gives neighbouring faces separate
// vertices, and comparing indices would report each of their shared edges as open.
Closure closure(const Mesh& m) {
    Closure c;
    std::map<std::pair<Point, Point>, int> walked;
    for (int t = 0; t < m.triangleCount(); ++t) {
        const std::uint32_t i[3] = {m.indices()[3 * t], m.indices()[3 * t + 1],
                                    m.indices()[3 * t + 2]};
        const Vec3 p[3] = {m.positions()[i[0]], m.positions()[i[1]], m.positions()[i[2]]};
        // Left unnormalised, since only the sign of the dot products below is used. A triangle
        // with no area gives a zero vector, so all three of its corners count as back normals.
        const Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
        for (std::uint32_t v : i)
            c.backNormals += glm::dot(face, m.normals()[v]) <= 0.0f;
        // Signed volume of the tetrahedron from the origin to this triangle: corners (1,0,0),
        // (0,1,0), (0,0,1) add 1/6. On a closed surface the parts outside the shape cancel, so the
        // sum does not depend on where the shape stands.
        c.volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0f;
        // Walks 0 to 1, 1 to 2 and 2 to 0, keeping the winding; a neighbour wound the same way
        // crosses the shared edge in the opposite direction.
        for (int e = 0; e < 3; ++e)
            ++walked[{pointOf(p[e]), pointOf(p[(e + 1) % 3])}];
    }
    for (const auto& [edge, count] : walked) {
        c.repeatedEdges += count > 1;
        const auto back = walked.find({edge.second, edge.first});
        // The counts must match as well: an edge walked twice one way and once back is still open.
        // Twice each way is not open, but it shows up as repeated.
        c.openEdges += back == walked.end() || back->second != count;
    }
    return c;
}

// One row of the closure test. A volume of 0 skips the comparison with an exact figure, but the
// measured volume must still be positive.
struct Shape {
    std::string name;
    std::function<void(MeshBuilder&)> make;
    float volume;  // m³ expected, or 0 for "some"
};

// Expected volumes are those of the faceted solids, not the round ones. The 12-sided cylinder has
// a base of 0.5 * 12 * sin(30°) = 3 and a height of 2, giving 6; the 4-sided cone has a base of 2
// and a height of 3, giving 2 * 3 / 3 = 2.
std::vector<Shape> shapes() {
    // The lambdas below capture these arrays by copy, because they run after this function has
    // returned. The outline is a 3 x 2 rectangle less a 1 x 1 notch, so its area is 5.
    const Vec2 notched[] = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Vec2 topDown[] = {{0, 1}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -1}};
    return {
        {"box",
         [](MeshBuilder& b) {
             b.box({2, 1, 3}, kRed);
         },
         6.0f},
        {"bevelled box",
         [](MeshBuilder& b) {
             b.box({2, 1, 3}, kRed, Mat4{1.0f}, 0.2f);
         },
         0.0f},
        {"cylinder", [](MeshBuilder& b) { b.cylinder(1.0f, 2.0f, 12, kRed); },
         0.5f * 12 * std::sin(2 * kPi / 12) * 2.0f},
        {"cone to a point", [](MeshBuilder& b) { b.cone(1.0f, 0.0f, 3.0f, 4, kRed); }, 2.0f},
        {"point-down cone", [](MeshBuilder& b) { b.cone(0.0f, 1.0f, 3.0f, 4, kRed); }, 2.0f},
        {"sphere", [](MeshBuilder& b) { b.sphere(1.0f, 16, 10, kRed); }, 0.0f},
        {"profile listed top to bottom", [topDown](MeshBuilder& b) { b.revolve(topDown, 8, kRed); },
         0.0f},
        {"notched outline pushed out",
         [notched](MeshBuilder& b) { b.extrude(notched, 0.5f, kRed); }, 5.0f * 0.5f},
        {"hull lofted to a bow point",
         [](MeshBuilder& b) {
             // The last ring repeats one point four times, so the hull closes in a tip. Triangles
             // that collapse there must not reach the mesh, as the closure check would count their
             // corners as back normals.
             const std::vector<std::vector<Vec3>> rings = {
                 {{-1, 1, -3}, {1, 1, -3}, {0.8f, 0, -3}, {-0.8f, 0, -3}},
                 {{-1, 1, 1}, {1, 1, 1}, {0.6f, -0.2f, 1}, {-0.6f, -0.2f, 1}},
                 {{0, 1.3f, 3}, {0, 1.3f, 3}, {0, 1.3f, 3}, {0, 1.3f, 3}}};
             b.loft(rings, kRed);
         },
         0.0f},
        {"mirrored box",
         [](MeshBuilder& b) {
             // Scaling x by -1 reverses the winding of every triangle, so the builder has to turn
             // them back for the volume to come out as +6 rather than -6.
             b.box({2, 1, 3}, kRed, place({1, 0, 0}, {0, 30, 0}, {-1, 1, 1}));
         },
         6.0f},
        {"parts merged into one model",
         [](MeshBuilder& b) {
             b.box({3, 1, 7}, kRed, place({0, 0.5f, 0}), 0.1f);
             // The mast is made in a builder of its own and then placed as a whole. Its tilted
             // foot may dip into the hull: closure looks at edges only, so parts can overlap as
             // long as each is closed in itself.
             MeshBuilder mast;
             mast.cylinder(0.1f, 2.0f, 6, kBlue);
             b.add(mast, place({0, 2, -1}, {10, 0, 0}));
         },
         0.0f},
        {"tube",
         [](MeshBuilder& b) {
             // Inner radius 0.5, outer radius 1 and length 0.4: the 16-sided ring has an area of
             // about 3.061 * 0.75 = 2.296, which gives a volume of about 0.918.
             b.tube(0.5f, 1.0f, 0.4f, 16, kRed, place({0, 0, 0}, {90, 0, 0}));
         },
         0.5f * 16 * std::sin(2 * kPi / 16) * (1.0f - 0.25f) * 0.4f},
        {"ring turned from a closed profile",
         [](MeshBuilder& b) {
             // The first point is repeated at the end to close the profile, and it stays clear of
             // the axis, so the turned shape is a ring with a hole.
             const Vec2 round[] = {{1, 0}, {1.2f, 0.2f}, {1.4f, 0}, {1.2f, -0.2f}, {1, 0}};
             b.revolve(round, 12, kRed);
         },
         0.0f},
        {"roughened rock",
         [](MeshBuilder& b) {
             b.sphere(1.0f, 9, 6, kRed);
             // Corners that share a position must move together, or cracks would appear as open
             // edges.
             b.roughen(0.25f, 0.7f, 7);
         },
         0.0f},
    };
}

TEST(MeshBuilderTest, EveryShapeIsClosedWithItsFacesPointingOut) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        MeshBuilder b;
        s.make(b);
        // Smoothing changes which vertices are shared, not where the surface lies, so the same
        // checks must hold for flat and for smoothed normals.
        for (float smooth : {0.0f, 50.0f}) {
            SCOPED_TRACE(smooth);
            const auto mesh = b.build({.smoothDegrees = smooth, .occlusion = 0.0f});
            ASSERT_GT(mesh->triangleCount(), 0);
            const Closure c = closure(*mesh);
            EXPECT_EQ(c.openEdges, 0);
            EXPECT_EQ(c.repeatedEdges, 0);
            EXPECT_EQ(c.backNormals, 0);
            EXPECT_GT(c.volume, 0.0f);
            if (s.volume > 0.0f) {
                // The tolerance grows with the shape: a volume of 6 may be off by 0.0061.
                EXPECT_NEAR(c.volume, s.volume, 1e-3f * s.volume + 1e-4f);
            }
            for (Vec3 n : mesh->normals())
                EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        }
    }
}

// Vertices are shared only where position, normal and colour all agree, so the counts show where
// the builder splits them. The bevelled box comes to 24 + 48 + 24 = 96 vertices and 12 + 24 + 8 =
// 44 triangles. The smoothed cylinder drops from 48 to 32, since its caps meet the sides at 90°,
// beyond the 50° limit, and keep their own rings.
TEST(MeshBuilderTest, FlatFacesKeepTheirOwnVerticesAndSmoothOnesShareThem) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> make;
        float smooth;
        int vertices;
        int triangles;
    };
    const Case cases[] = {
        // Four corners a face; a bevel adds a strip along each edge and a corner triangle.
        {"box", [](MeshBuilder& b) { b.box(Vec3{1}, kRed); }, 0, 24, 12},
        {"bevelled box", [](MeshBuilder& b) { b.box(Vec3{1}, kRed, Mat4{1}, 0.1f); }, 0,
         24 + 12 * 4 + 8 * 3, 12 + 12 * 2 + 8},
        // Sides 45° apart: flat, each side its own four; smoothed, one ring top and bottom.
        {"flat cylinder", [](MeshBuilder& b) { b.cylinder(1, 1, 8, kRed); }, 0, 8 * 4 + 2 * 8,
         8 * 2 + 2 * 6},
        {"smooth cylinder", [](MeshBuilder& b) { b.cylinder(1, 1, 8, kRed); }, 50, 2 * 8 + 2 * 8,
         8 * 2 + 2 * 6},
        // Two colours meeting on a face keep a vertex each: the four faces along x are
        // painted half and half across their diagonals, which then hold two vertices a
        // corner.
        {"two-colour box",
         [](MeshBuilder& b) {
             b.box(Vec3{1}, kRed);
             // The first argument is the triangle's centre. On the four faces along x the two
             // centres lie at x = -1/6 and 1/6, so 0.1 falls between them; the two end faces, at
             // -0.5 and 0.5, are each of one colour.
             b.paint([](Vec3 c, Vec3, Color now) { return c.x > 0.1f ? kBlue : now; });
         },
         0, 24 + 4 * 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.make(b);
        const auto mesh = b.build({.smoothDegrees = c.smooth, .occlusion = 0.0f});
        EXPECT_EQ(mesh->vertexCount(), c.vertices);
        EXPECT_EQ(mesh->triangleCount(), c.triangles);
        EXPECT_TRUE(mesh->hasColors());
    }
}

TEST(MeshBuilderTest, ATurnedProfileAtTwelveSidesStaysWithinABudget) {
    // A buoy-sized lathe: nine profile points, twelve sides, smooth: about a ring a point.
    const Vec2 profile[] = {{0, 0},       {0.8f, 0},    {0.9f, 0.2f}, {0.9f, 0.8f}, {0.6f, 1.0f},
                            {0.2f, 1.1f}, {0.2f, 1.6f}, {0.3f, 1.7f}, {0, 1.8f}};
    MeshBuilder b;
    b.revolve(profile, 12, kRed);
    // Both meshes come from the same builder, so build must leave its triangles as they were.
    const auto smooth = b.build({.smoothDegrees = 40});
    const auto flat = b.build({.smoothDegrees = 0});
    // Nine points make eight bands of two triangles a side, but the first and last bands touch the
    // axis and need only one: 12 * 14 = 168.
    EXPECT_EQ(smooth->triangleCount(), 12 * (2 * 8 - 2));
    EXPECT_LE(smooth->vertexCount(), 12 * 9 * 2);
    EXPECT_LE(flat->vertexCount(), 12 * 8 * 4);
    EXPECT_LT(smooth->vertexCount(), flat->vertexCount());
}

TEST(MeshBuilderTest, ColoursComeFromThePartsAndPaintingByPlace) {
    MeshBuilder b;
    b.box({2, 2, 2}, kRed);
    // Index of the first triangle added after the box; passing it to paint leaves everything
    // before it alone.
    const int mastFrom = b.triangleCount();
    b.cylinder(0.1f, 2.0f, 6, kRed, place({0, 2, 0}));
    // The mast alone repainted: its top blue.
    b.paint([](Vec3 c, Vec3, Color now) { return c.y > 2.9f ? kBlue : now; }, mastFrom);
    const auto mesh = b.build({.occlusion = 0.0f});
    int blue = 0;
    for (int v = 0; v < mesh->vertexCount(); ++v) {
        const Color c = mesh->colors()[v];
        const Vec3 p = mesh->positions()[v];
        if (c == kBlue) {
            ++blue;
            EXPECT_NEAR(p.y, 3.0f, 1e-5f) << "only the mast's top";
        } else {
            EXPECT_EQ(c, kRed);
        }
    }
    // The mast runs from y = 1 to 3. Its side triangles are centred near 1.67 and 2.33, below the
    // 2.9 limit, so only the top cap turns blue, and the red side vertices at the same corners
    // stay separate.
    EXPECT_EQ(blue, 6) << "the top's six corners";
}

TEST(MeshBuilderTest, OcclusionDarkensTheFootOfAPostAndNotAnOpenFace) {
    // A post standing on a plate: its sides are in the plate's shade at the foot and open to
    // the sky at the top, and the plate's far corner has nothing near it.
    MeshBuilder b;
    // The plate's upper face and the post's foot both lie at y = 0, and the post rises to y = 2.
    // White parts let a vertex's red channel be read directly as its share of light.
    b.box({4, 0.2f, 4}, kColorWhite, place({0, -0.1f, 0}));
    b.box({0.4f, 2.0f, 0.4f}, kColorWhite, place({0, 1.0f, 0}));
    const auto mesh = b.build({.occlusion = 0.8f, .occlusionRadius = 1.5f});
    // Each starts at a value that fails its check below, so a search that matches no vertex cannot
    // pass.
    float foot = 1.0f, top = 0.0f, corner = 0.0f;
    for (int v = 0; v < mesh->vertexCount(); ++v) {
        const Vec3 p = mesh->positions()[v];
        const Vec3 n = mesh->normals()[v];
        const float light = mesh->colors()[v].r;
        // The post is 0.2 in half-width, so 0.21 takes in its sides and leaves out the plate's,
        // which stand at 2.
        const bool side = std::abs(n.y) < 0.01f && std::abs(p.x) < 0.21f && std::abs(p.z) < 0.21f;
        if (side && std::abs(p.y) < 1e-4f) foot = std::min(foot, light);
        if (side && std::abs(p.y - 2.0f) < 1e-4f) top = std::max(top, light);
        if (n.y > 0.99f && std::abs(p.x) > 1.9f && std::abs(p.z) > 1.9f)
            corner = std::max(corner, light);
    }
    EXPECT_LT(foot, 0.85f) << "the post darkens at its foot";
    EXPECT_GT(top, 0.99f) << "and not at its top";
    EXPECT_GT(corner, 0.99f) << "nor the plate out at its corner";

    MeshBuilder lone;
    // The colour must come back exactly even at full strength, so a bevelled box's own
    // neighbouring faces must not count as shade.
    lone.box({1, 1, 1}, kRed, Mat4{1.0f}, 0.1f);
    const auto alone = lone.build({.occlusion = 1.0f, .occlusionRadius = 2.0f});
    for (Color c : alone->colors())
        EXPECT_EQ(c, kRed) << "a convex shape does not shade itself";
}

TEST(MeshBuilderTest, RoughenedShapesAreTheSameForTheSameSeedAndDifferForAnother) {
    const auto rock = [](std::uint32_t seed) {
        MeshBuilder b;
        b.sphere(1.0f, 8, 5, kRed);
        b.roughen(0.3f, 0.8f, seed);
        return b.build({.smoothDegrees = 0, .occlusion = 0});
    };
    const auto a = rock(3), again = rock(3), other = rock(4);
    ASSERT_EQ(a->vertexCount(), again->vertexCount());
    float moved = 0.0f, apart = 0.0f;
    for (int v = 0; v < a->vertexCount(); ++v) {
        // Exact equality is meant: the same seed has to reproduce every position bit for bit.
        EXPECT_EQ(a->positions()[v], again->positions()[v]);
        moved = std::max(moved, std::abs(glm::length(a->positions()[v]) - 1.0f));
    }
    // Only the range both meshes have is compared, so this loop does not rely on the two seeds
    // giving equal vertex counts.
    for (int v = 0; v < std::min(a->vertexCount(), other->vertexCount()); ++v)
        apart = std::max(apart, glm::distance(a->positions()[v], other->positions()[v]));
    EXPECT_GT(moved, 0.05f) << "the outline is no longer a regular sphere's";
    // A shift of up to 0.3 along each axis is at most 0.3 * sqrt(3), about 0.52, long, and the
    // distance from the centre cannot change by more than that.
    EXPECT_LE(moved, 0.3f * std::sqrt(3.0f) + 1e-4f);
    EXPECT_GT(apart, 0.05f);
}

TEST(MeshBuilderTest, NoiseIsSmoothBoundedAndRepeatable) {
    // The limits start at the opposite ends of the allowed range, so any sample within it replaces
    // them.
    float lo = 1.0f, hi = -1.0f, jump = 0.0f;
    float last = valueNoise({0, 0.3f, 0.7f}, 5);
    for (int i = 1; i < 4000; ++i) {
        // Steps of 0.01 along x run to 39.99, while y and z stay fixed off whole numbers.
        const Vec3 p{0.01f * static_cast<float>(i), 0.3f, 0.7f};
        const float n = valueNoise(p, 5);
        EXPECT_EQ(n, valueNoise(p, 5));
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        jump = std::max(jump, std::abs(n - last));
        last = n;
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.8f) << "it varies over forty features";
    EXPECT_LT(jump, 0.05f) << "a hundredth of a feature on moves it only a little";
    EXPECT_NE(valueNoise({1.5f, 2.5f, 3.5f}, 1), valueNoise({1.5f, 2.5f, 3.5f}, 2));
}

TEST(MeshBuilderTest, ANotchedOutlineIsCappedWithinItself) {
    // A U: its two caps together cover twice the U's area, no more (a fan from one corner
    // would cover the notch too).
    const Vec2 u[] = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    MeshBuilder b;
    b.extrude(u, 1.0f, kRed);
    const auto mesh = b.build({.occlusion = 0.0f});
    float capArea = 0.0f;
    for (int t = 0; t < mesh->triangleCount(); ++t) {
        const Vec3 a = mesh->positions()[mesh->indices()[3 * t]];
        const Vec3 c1 = mesh->positions()[mesh->indices()[3 * t + 1]];
        const Vec3 c2 = mesh->positions()[mesh->indices()[3 * t + 2]];
        const Vec3 face = glm::cross(c1 - a, c2 - a);
        // Extrusion runs along z, so caps have normals along z and side walls have none of it.
        // Half the cross product's length is the triangle's area.
        if (std::abs(face.z) > 0.999f * glm::length(face)) capArea += 0.5f * glm::length(face);
    }
    EXPECT_NEAR(capArea, 2.0f * 5.0f, 1e-4f);
}

// EXPECT_DEATH runs its statement in a child process and matches the text against its error
// output, so the builder here is unchanged between checks.
TEST(MeshBuilderDeathTest, ShapesOfNoSizeAreContractBreaches) {
    MeshBuilder b;
    EXPECT_DEATH(b.box({1, 0, 1}, kRed), "positive edge lengths");
    EXPECT_DEATH(b.cylinder(1, 1, 2, kRed), "three segments");
    // Rings of three and two points, which cannot be joined corner to corner.
    const std::vector<std::vector<Vec3>> uneven = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                                   {{0, 0, 1}, {1, 0, 1}}};
    EXPECT_DEATH(b.loft(uneven, kRed), "same number of points");
}

}  // namespace
}  // namespace tw::test
