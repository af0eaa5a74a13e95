// Baking: which colliders make walkable ground, and what the mesh answers.
#include <cctype>
#include <functional>
#include <optional>
#include <vector>

#include "engine/nav/nav_bake_cache.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/nav/nav_fixture.h"

namespace tw::test {
namespace {

// A 10 x 10 square deck at y = 0 as a mesh, wound up (floor) or down (ceiling).
MeshColliderDef deck(bool facingUp) {
    MeshColliderDef d;
    d.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    d.indices = facingUp ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    return d;
}

GameObject& child(GameObject& level, Vec3 at = Vec3(0.0f), int layer = 0) {
    return level.scene().create(
        {.name = "piece", .layer = layer, .parent = &level, .localPosition = at});
}

// A 10 x 1 x 10 slab with its top at y = 0.
GameObject& slab(GameObject& level, int layer = 0) {
    GameObject& g = child(level, {0, -0.5f, 0}, layer);
    g.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 1, 10}});
    return g;
}

struct BakeCase {
    const char* name;
    std::function<void(GameObject& level, NavMeshSurface& surface)> build;
    bool walkable;  // whether the origin ends up on the mesh
};

const BakeCase kBakeCases[] = {
    {"box ground", [](GameObject& l, NavMeshSurface&) { slab(l); }, true},
    {"mesh deck facing up",
     [](GameObject& l, NavMeshSurface&) { child(l).addComponent<MeshCollider>(deck(true)); }, true},
    {"mesh deck facing down",
     [](GameObject& l, NavMeshSurface&) { child(l).addComponent<MeshCollider>(deck(false)); },
     false},
    {"mirrored mesh deck stays a floor",
     [](GameObject& l, NavMeshSurface&) {
         GameObject& g = child(l);
         g.transform().setLocalScale({-1, 1, 1});
         g.addComponent<MeshCollider>(deck(true));
     },
     true},
    {"ground on a kinematic body",
     [](GameObject& l, NavMeshSurface&) {
         slab(l).addComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = true});
     },
     false},
    {"trigger ground",
     [](GameObject& l, NavMeshSurface&) {
         slab(l).getComponent<BoxCollider>()->setIsTrigger(true);
     },
     false},
    {"ground left out of the build",
     [](GameObject& l, NavMeshSurface&) {
         slab(l).addComponent<NavMeshModifier>(NavMeshModifierDef{.ignoreFromBuild = true});
     },
     false},
    {"ground marked not walkable",
     [](GameObject& l, NavMeshSurface&) {
         slab(l).addComponent<NavMeshModifier>(NavMeshModifierDef{.walkable = false});
     },
     false},
    {"ground on a layer outside the mask",
     [](GameObject& l, NavMeshSurface& s) {
         s.layerMask = ~(1u << 4);
         slab(l, 4);
     },
     false},
    {"ground tilted past the slope limit",
     [](GameObject& l, NavMeshSurface&) {
         GameObject& g = child(l);
         g.transform().setLocalEulerAngles({50, 0, 0});
         g.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 0.2f, 10}});
     },
     false},
    {"inactive ground", [](GameObject& l, NavMeshSurface&) { slab(l).setActive(false); }, false},
};

class BakeTest : public NavTest, public ::testing::WithParamInterface<BakeCase> {};

TEST_P(BakeTest, CollectsOnlyStaticWalkableColliders) {
    GetParam().build(level(), surface());
    frames(1);
    EXPECT_EQ(surface().hasMesh(), GetParam().walkable);
    EXPECT_EQ(surface().polygonCount() > 0, GetParam().walkable);
    EXPECT_EQ(NavMesh::samplePosition({0, 0, 0}, 0.5f).has_value(), GetParam().walkable);
}

INSTANTIATE_TEST_SUITE_P(Colliders, BakeTest, ::testing::ValuesIn(kBakeCases),
                         [](const auto& testCase) {
                             std::string n = testCase.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(NavTest, WallsAreCutOutOfTheMesh) {
    ground();
    wall({0, 1, 0}, {2, 2, 2});
    bake();
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 0.5f));     // under the wall
    EXPECT_FALSE(NavMesh::samplePosition({0, 2, 0}, 0.5f));     // on top of it
    EXPECT_FALSE(NavMesh::samplePosition({1.2f, 0, 0}, 0.1f));  // within a radius of it
    const auto beside = NavMesh::samplePosition({3, 0, 0}, 0.5f);
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->y, 0.0f, 0.2f);
}

TEST_F(NavTest, SurfaceCollectsTheWholeSceneWhenAsked) {
    // Ground that is not below the surface's object: left out by default, baked with All.
    GameObject& loose = scene().create({.name = "loose", .localPosition = {0, -0.5f, 0}});
    loose.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 1, 10}});
    surface();
    frames(1);  // the surface's start bakes its children only
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 0.5f));
    surface().collectObjects = NavCollectObjects::All;
    EXPECT_TRUE(surface().bake());
    const auto onLoose = NavMesh::samplePosition({0, 0, 0}, 0.5f);
    ASSERT_TRUE(onLoose);
    EXPECT_NEAR(onLoose->y, 0.0f, 0.2f);
}

TEST_F(NavTest, RebakePicksUpNewObstaclesAndDisablingDropsTheMesh) {
    ground();
    bake();
    EXPECT_TRUE(NavMesh::samplePosition({0, 0, 0}, 0.5f));
    wall({0, 1, 0}, {2, 2, 2});
    EXPECT_TRUE(NavMesh::samplePosition({0, 0, 0}, 0.5f));  // until baked again
    EXPECT_TRUE(surface().bake());
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 0.5f));

    surface().setEnabled(false);
    EXPECT_FALSE(surface().hasMesh());
    EXPECT_FALSE(NavMesh::samplePosition({3, 0, 0}, 0.5f));
    surface().setEnabled(true);  // bakes again
    EXPECT_TRUE(NavMesh::samplePosition({3, 0, 0}, 0.5f));
}

// What the mesh answers over the ground, point by point (nullopt where off the mesh).
std::vector<std::optional<Vec3>> sampleGrid() {
    std::vector<std::optional<Vec3>> out;
    for (float x = -9.0f; x <= 9.0f; x += 1.5f)
        for (float z = -9.0f; z <= 9.0f; z += 1.5f)
            out.push_back(NavMesh::samplePosition({x, 0, z}, 0.3f));
    return out;
}

TEST_F(NavTest, BakingTheSameCollidersAgainGivesTheSameMeshFromTheCache) {
    clearNavBakeCache();
    ground();
    GameObject& block = wall({2, 1, 0}, {2, 2, 4});
    bake();
    const std::vector<std::optional<Vec3>> fresh = sampleGrid();
    const int polygons = surface().polygonCount();
    const std::size_t hits = navBakeCacheHits();

    // Nothing changed: the bake comes from the cache, and the mesh answers as before.
    EXPECT_TRUE(surface().bake());
    EXPECT_EQ(navBakeCacheHits(), hits + 1);
    EXPECT_EQ(surface().polygonCount(), polygons);
    EXPECT_EQ(sampleGrid(), fresh);

    // A moved obstacle is new geometry: baked afresh, and the old place is walkable again.
    block.transform().setLocalPosition({-4, 1, 0});
    EXPECT_TRUE(surface().bake());
    EXPECT_EQ(navBakeCacheHits(), hits + 1);
    EXPECT_TRUE(NavMesh::samplePosition({2, 0, 0}, 0.3f));
    EXPECT_FALSE(NavMesh::samplePosition({-4, 0, 0}, 0.3f));

    // Back where it was: that bake is still kept.
    block.transform().setLocalPosition({2, 1, 0});
    EXPECT_TRUE(surface().bake());
    EXPECT_EQ(navBakeCacheHits(), hits + 2);
    EXPECT_EQ(sampleGrid(), fresh);
}

// Walkers standing on the ground when it is baked (soldiers with a capsule and a head, two
// metres apart, as an on-foot level places its guards) once left a hole each where they stood:
// twice the polygons, and a guard in a hole was "not on a navigation mesh". Colliders on an
// agent or below it are left out of the bake, whether or not the agent walks yet.
TEST_F(NavTest, WalkersStandingOnTheGroundLeaveNoHoles) {
    ground();
    surface().collectObjects = NavCollectObjects::All;  // as the mission's surface does
    bake();
    const int bare = surface().polygonCount();
    const std::vector<std::optional<Vec3>> bareGrid = sampleGrid();

    std::vector<NavMeshAgent*> guards;
    for (int i = 0; i < 12; ++i) {
        const Vec3 at{static_cast<float>(i % 4) * 2.0f - 3.0f, 0,
                      static_cast<float>(i / 4) * 2.0f - 2.0f};
        NavMeshAgent& a = agent(at, {.radius = 0.4f, .height = 1.8f}, "guard");
        a.setEnabled(i % 3 != 0);  // a walker that is not walking yet is a walker too
        a.gameObject().addComponent<CapsuleCollider>(
            CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.4f, .height = 1.6f});
        GameObject& head = scene().create(
            {.name = "head", .parent = &a.gameObject(), .localPosition = {0, 1.85f, 0}});
        head.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.25f});
        guards.push_back(&a);
    }
    EXPECT_TRUE(surface().bake());
    EXPECT_EQ(surface().polygonCount(), bare);
    EXPECT_EQ(sampleGrid(), bareGrid);
    for (NavMeshAgent* a : guards) {
        a->setEnabled(true);
        frames(1);
        EXPECT_TRUE(a->isOnNavMesh())
            << "at " << a->transform().position().x << ", " << a->transform().position().z;
    }
}

TEST_F(NavTest, BadSettingsGiveNoMeshAndNoCrash) {
    ground();
    surface().settings.agentRadius = -1.0f;
    frames(1);
    EXPECT_FALSE(surface().hasMesh());
    surface().settings.agentRadius = 0.5f;
    EXPECT_TRUE(surface().bake());
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

struct SolidCase {
    const char* name;
    Vec3 size;
    float yawDegrees;
    bool walkableModifier;
};

class SolidBlockTest : public NavTest, public ::testing::WithParamInterface<SolidCase> {};

// Colliders are solid: inside a block taller than an agent the ground once kept its headroom
// and baked into an island that nobody could reach, and an agent sent into the block stopped
// on its way to that island, metres short, instead of at the block's face.
TEST_P(SolidBlockTest, TheGroundInsideIsNotWalkableAndAnAgentSentInStopsAtTheFace) {
    const SolidCase& c = GetParam();
    ground(30.0f);
    GameObject& block = scene().create(
        {.name = "block", .parent = &level(), .localPosition = {0, c.size.y / 2, 0}});
    block.transform().setLocalEulerAngles({0, c.yawDegrees, 0});
    block.addComponent<BoxCollider>(BoxColliderDef{.size = c.size});
    if (!c.walkableModifier)
        block.addComponent<NavMeshModifier>(NavMeshModifierDef{.walkable = false});
    bake();
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 0.5f));  // inside, on the ground
    EXPECT_FALSE(NavMesh::samplePosition({0.7f, 0, 0.7f}, 0.3f));
    EXPECT_TRUE(NavMesh::samplePosition({c.size.x, 0, c.size.x}, 0.3f));  // outside

    // The nearest point of the mesh to the block's centre is at a face: half the block and
    // the agent's radius (0.5 m) away, on the ground.
    const std::optional<Vec3> nearest = NavMesh::samplePosition({0, 0, 0}, 10.0f);
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(flatDistance(*nearest, {0, 0, 0}), c.size.x / 2 + 0.5f, 0.3f);
    EXPECT_NEAR(nearest->y, 0.0f, 0.2f);

    // An agent sent into the block reaches the ground beside it, on a complete path.
    NavMeshAgent& walker = agent({9, 0, 0});
    frames(1);
    walker.setDestination({0, 0, 0});
    ASSERT_TRUE(runUntil([&] {
        return !walker.pathPending() && walker.remainingDistance() < 0.1f &&
               flatDistance(walker.transform().position(), {9, 0, 0}) > 1.0f;
    }));
    EXPECT_EQ(walker.pathStatus(), NavPathStatus::Complete);
    const float fromCentre = flatDistance(walker.transform().position(), {0, 0, 0});
    EXPECT_GE(fromCentre, c.size.x / 2 + 0.3f);
    EXPECT_LE(fromCentre, c.size.x / 2 * std::sqrt(2.0f) + 0.8f);  // at most at a corner
    EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Blocks, SolidBlockTest,
                         ::testing::Values(SolidCase{"block4m", {4, 4, 4}, 0, true},
                                           SolidCase{"block4mNotWalkable", {4, 4, 4}, 0, false},
                                           SolidCase{"block4mTurned", {4, 4, 4}, 30, true},
                                           SolidCase{"pillar10m", {3, 10, 3}, 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tw::test
