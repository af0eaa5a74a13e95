/*
 * Checks the geometry that Mesh builds and what becomes of it in a MeshRenderer. The first tests
 * hold the ready-made shapes to general rules on indices, normals, winding and extent, then look
 * at grid layout and at sharing by size. The middle ones edit, copy and deliberately break meshes.
 * The last ones need a scene, so they use the render fixture to show which edits of a mesh or
 * material stay with one renderer.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

// One row of the table that the geometry test walks: a shape and the facts it is held to.
struct Primitive {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    Vec3 halfExtents;  // the mesh spans -halfExtents to +halfExtents
    bool closed;       // encloses a volume, so its faces point away from the centre
};

// Half extents follow from the sizes passed in: 30 by 8 cells of 0.5 make 15 by 4, hence {7.5, 0,
// 2}. The capsule of radius 1 and height 1 is expected to span 2 in y, since its two round ends
// alone take that much.
std::vector<Primitive> primitives() {
    return {
        {"box", Mesh::box(), {0.5f, 0.5f, 0.5f}, true},
        {"long box", Mesh::box({4, 1, 2}), {2, 0.5f, 1}, true},
        {"sphere", Mesh::sphere(), {0.5f, 0.5f, 0.5f}, true},
        {"coarse sphere", Mesh::sphere(2, 4, 2), {2, 2, 2}, true},
        {"capsule", Mesh::capsule(), {0.5f, 1, 0.5f}, true},
        {"capsule shorter than its ends", Mesh::capsule(1, 1, 12, 1), {1, 1, 1}, true},
        {"cylinder", Mesh::cylinder(), {0.5f, 1, 0.5f}, true},
        {"plane", Mesh::plane(), {5, 0, 5}, false},
        {"wave grid",
         Mesh::grid({.cellsX = 30, .cellsZ = 8, .cellSize = 0.5f}),
         {7.5f, 0, 2},
         false},
    };
}

TEST(MeshTest, PrimitivesHaveConsistentIndicesNormalsAndWinding) {
    for (const Primitive& p : primitives()) {
        SCOPED_TRACE(p.name);
        const Mesh& m = *p.mesh;
        // An empty mesh would slip through the loops below without one check being made.
        ASSERT_GT(m.triangleCount(), 0);
        // Fatal on failure, like the index checks after it, because the loops below read normals
        // and positions by the same numbers.
        ASSERT_EQ(m.normals().size(), m.positions().size());
        ASSERT_EQ(m.indices().size() % 3, 0u);
        for (std::uint32_t i : m.indices())
            ASSERT_LT(i, static_cast<std::uint32_t>(m.vertexCount()));

        // The bounds start inverted, so the first vertex replaces both.
        Vec3 lo{1e9f}, hi{-1e9f};
        for (int v = 0; v < m.vertexCount(); ++v) {
            const Vec3 pos = m.positions()[v], n = m.normals()[v];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
            // The dot product can tell outwards from inwards because these shapes are convex and
            // centred on the origin.
            if (p.closed) {
                EXPECT_GT(glm::dot(n, pos), 0.0f) << "normal " << v << " points out";
            } else {
                EXPECT_EQ(n, kVecUp);
            }
            lo = glm::min(lo, pos);
            hi = glm::max(hi, pos);
        }
        expectNear(hi, p.halfExtents, 1e-4f);
        expectNear(lo, -p.halfExtents, 1e-4f);

        // Each triangle faces the way its vertices' normals do (front faces wound so that
        // cross(b - a, c - a) points out), and none is degenerate.
        Vec3 faceSum{0.0f};
        for (int t = 0; t < m.triangleCount(); ++t) {
            const auto a = m.indices()[3 * t], b = m.indices()[3 * t + 1],
                       c = m.indices()[3 * t + 2];
            // Points the way the triangle faces, with a length of twice its area.
            const Vec3 face = glm::cross(m.positions()[b] - m.positions()[a],
                                         m.positions()[c] - m.positions()[a]);
            ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t;
            for (auto v : {a, b, c})
                EXPECT_GT(glm::dot(face, m.normals()[v]), 0.0f) << "triangle " << t;
            faceSum += face;
        }
        if (p.closed) {
            // The area vectors of a closed surface cancel: no hole, no face turned inwards.
            expectNear(faceSum, Vec3{0.0f}, 1e-4f);
        } else {
            // The plane gives 4 × 5 × 5 = 100 and the wave grid 4 × 7.5 × 2 = 60. The summed cross
            // products come to twice the area, hence the half below.
            const float area = 4.0f * p.halfExtents.x * p.halfExtents.z;
            expectNear(faceSum * 0.5f, Vec3{0, area, 0}, 1e-3f);
        }
    }
}

// Four by three cells have 5 × 4 = 20 corners, and two triangles each. Collecting the x, z pairs
// in a set shows that no two vertices share a corner, and the two extreme pairs show that the grid
// is centred: 4 × 2 / 2 = 4 and 3 × 2 / 2 = 3.
TEST(MeshTest, TheWaveGridHasAVertexAtEveryCellCorner) {
    auto grid = Mesh::grid({.cellsX = 4, .cellsZ = 3, .cellSize = 2.0f});
    EXPECT_EQ(grid->vertexCount(), 5 * 4);
    EXPECT_EQ(grid->triangleCount(), 4 * 3 * 2);
    std::set<std::pair<float, float>> corners;
    for (Vec3 p : grid->positions())
        corners.insert({p.x, p.z});
    EXPECT_EQ(corners.size(), 20u);
    EXPECT_TRUE(corners.count({-4.0f, -3.0f}));
    EXPECT_TRUE(corners.count({4.0f, 3.0f}));
}

// Compares pointers, not geometry. Both results are alive during each comparison, so a pass says
// nothing about how long an unused mesh is kept.
TEST(MeshTest, APrimitiveAskedForAgainWithTheSameSizesIsTheSameSharedMesh) {
    EXPECT_EQ(Mesh::box({1, 2, 3}), Mesh::box({1, 2, 3}));
    EXPECT_EQ(Mesh::sphere(0.5f, 12, 8), Mesh::sphere(0.5f, 12, 8));
    EXPECT_EQ(Mesh::capsule(0.3f, 1.8f), Mesh::capsule(0.3f, 1.8f));
    EXPECT_EQ(Mesh::cylinder(0.2f, 4.0f, 10), Mesh::cylinder(0.2f, 4.0f, 10));
    // Any other size, count or kind is a mesh of its own.
    EXPECT_NE(Mesh::box({1, 2, 3}), Mesh::box({1, 3, 2}));
    EXPECT_NE(Mesh::sphere(0.5f, 12, 8), Mesh::sphere(0.5f, 12, 9));
    EXPECT_NE(Mesh::capsule(0.3f, 1.8f), Mesh::capsule(0.3f, 1.9f));
    EXPECT_NE(Mesh::cylinder(0.2f, 4.0f, 10), Mesh::cylinder(0.2f, 4.0f, 11));
    // Radius, segments and rings agree here and the capsule's height is just its two ends, so only
    // the kind of shape is left to tell them apart.
    EXPECT_NE(Mesh::sphere(0.5f, 12, 8), Mesh::capsule(0.5f, 1.0f, 12, 8));
    EXPECT_EQ(Mesh::cylinder(0.2f, 4.0f, 10)->vertexCount(),
              Mesh::cylinder(0.2f, 4.0f, 10)->vertexCount());
}

TEST(MeshTest, MovedVerticesGetNewNormalsAndANewRevision) {
    // Dereferencing copies the shared const grid, which makes the vertices editable without
    // touching it.
    Mesh sea = *Mesh::grid({.cellsX = 2, .cellsZ = 2, .cellSize = 1.0f});
    const auto before = sea.revision();
    // Raise the centre vertex: the four around it lean away from it.
    std::span<Vec3> p = sea.editPositions();
    // Asking for the editable positions is enough to change the revision; nothing has been written
    // through the span yet.
    EXPECT_NE(sea.revision(), before);
    // The 3 by 3 vertices run along x first, so 4 is the centre, 3 and 5 its neighbours in x, 1
    // and 7 those in z.
    p[4].y = 1.0f;
    sea.recalculateNormals();
    expectNear(sea.normals()[4], kVecUp, 1e-6f);
    // The ground climbs from vertex 3 towards the centre at +x, which tips its normal back to -x.
    // The other three follow by symmetry.
    EXPECT_LT(sea.normals()[3].x, 0.0f) << "the -x neighbour leans towards -x";
    EXPECT_GT(sea.normals()[5].x, 0.0f);
    EXPECT_LT(sea.normals()[1].z, 0.0f);
    EXPECT_GT(sea.normals()[7].z, 0.0f);
    for (Vec3 n : sea.normals())
        EXPECT_GT(n.y, 0.0f);

    const Mesh copy = sea;
    EXPECT_NE(copy.revision(), sea.revision()) << "a GPU copy of one is no copy of the other";
}

TEST(MeshTest, VertexColoursGoWithTheMeshAndItsCopies) {
    // Wound to face up: cross((0, 0, 1), (1, 0, 0)) is (0, 1, 0), in line with the normals given.
    const Mesh plain({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {kVecUp, kVecUp, kVecUp}, {0, 1, 2});
    EXPECT_FALSE(plain.hasColors()) << "a mesh without colours is drawn in its material's";
    const Color red{1, 0, 0, 1};
    const Mesh painted({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {kVecUp, kVecUp, kVecUp}, {0, 1, 2},
                       {red, red, kColorWhite});
    ASSERT_TRUE(painted.hasColors());
    Mesh copy = painted;
    ASSERT_EQ(copy.colors().size(), 3u);
    EXPECT_EQ(copy.colors()[0], red);
    EXPECT_EQ(copy.colors()[2], kColorWhite);
    // Assignment has to drop the old colours as well as bring in new ones.
    copy = plain;
    EXPECT_FALSE(copy.hasColors());
}

// Each mesh breaks one rule and keeps the others, so the message matched belongs to that rule. For
// example, {0, 0} uses valid indices but is not a multiple of three, while {0, 0, 1} is a whole
// triangle that names a second vertex where there is one.
TEST(MeshDeathTest, BrokenMeshesAndPrimitivesAreContractBreaches) {
    EXPECT_DEATH(Mesh({{0, 0, 0}}, {{0, 1, 0}}, {}, {kColorWhite, kColorWhite}),
                 "one per position");
    EXPECT_DEATH(Mesh({{0, 0, 0}}, {}, {}), "one normal per position");
    EXPECT_DEATH(Mesh({{0, 0, 0}}, {{0, 1, 0}}, {0, 0}), "whole triangles");
    EXPECT_DEATH(Mesh({{0, 0, 0}}, {{0, 1, 0}}, {0, 0, 1}), "index out of range");
    EXPECT_DEATH(Mesh::sphere(0.5f, 2), "3 segments");
    EXPECT_DEATH(Mesh::box({1, 0, 1}), "positive edge lengths");
    EXPECT_DEATH(Mesh::grid({.cellsX = 0}), "a cell or more");
}

class MeshRendererTest : public RenderTest {};

TEST_F(MeshRendererTest, AnEditableMeshIsTheRenderersOwnCopy) {
    auto shared = Mesh::grid({.cellsX = 2, .cellsZ = 2});
    auto& a = scene().create("sea").addComponent<MeshRenderer>(shared);
    auto& b = scene().create("other sea").addComponent<MeshRenderer>(shared);
    // The first call gives this renderer a copy of its own; later calls must return the same
    // object, or earlier edits would be lost.
    Mesh& own = a.editableMesh();
    own.editPositions()[0].y = 3.0f;
    EXPECT_EQ(&a.editableMesh(), &own) << "made once";
    EXPECT_EQ(a.mesh(), &own);
    EXPECT_EQ(shared->positions()[0].y, 0.0f);
    EXPECT_EQ(b.mesh(), shared.get());

    // Setting a mesh discards the edited copy, so `own` is not used from here on.
    a.setMesh(shared);
    EXPECT_EQ(a.mesh(), shared.get());
    EXPECT_EQ(a.editableMesh().positions()[0].y, 0.0f) << "a new mesh is copied afresh";

    // A renderer that was given no mesh yields an empty one to fill.
    auto& empty = scene().create("nothing").addComponent<MeshRenderer>();
    EXPECT_EQ(empty.editableMesh().vertexCount(), 0);
}

TEST_F(MeshRendererTest, KeywordsOnOneObjectsMaterialLeaveOthersAlone) {
    Material look;
    look.color = {0.2f, 0.4f, 0.6f, 1.0f};
    look.enableKeyword("_NORMALMAP");
    auto box = Mesh::box();
    auto& a = scene().create("a").addComponent<MeshRenderer>(box, look);
    auto& b = scene().create("b").addComponent<MeshRenderer>(box, look);

    std::shared_ptr<Material> glow = a.material();
    glow->enableKeyword("_EMISSION");
    // Enabled twice on purpose: the list compared below holds it once, in the order of enabling.
    glow->enableKeyword("_EMISSION");
    EXPECT_TRUE(a.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(b.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(look.isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(a.material()->keywords(), (std::vector<std::string>{"_NORMALMAP", "_EMISSION"}));
    EXPECT_EQ(b.material()->color, look.color);

    glow->disableKeyword("_EMISSION");
    glow->disableKeyword("_NOT_ON");
    EXPECT_FALSE(a.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(b.material()->isKeywordEnabled("_NORMALMAP"));

    // Removal happens at the end of a frame, so one is run before the material is tried again; `a`
    // must not be touched after it.
    destroy(a.gameObject());
    frames(1);
    glow->enableKeyword("_EMISSION");  // a held material outlives its renderer
    EXPECT_TRUE(glow->isKeywordEnabled("_EMISSION"));
}

}  // namespace
}  // namespace tw::test
