// Floating through the real physics step: the resting depth on a calm sea, and bobbing and
// tilting on waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/effects/voxel_buoyancy.h"
#include "tests/game/effects/effects_fixture.h"

namespace tw::test {
namespace {

class Buoyancy : public EffectsTest {
protected:
    SeaSurface& sea(const SeaWaves& waves) {
        auto& s = scene().create("sea").addComponent<SeaSurface>();
        s.waves = waves;
        return s;
    }
    // A floating box of `size` and density (kg/m³), dropped with its middle at `position`.
    GameObject& crate(Vec3 position, Vec3 size, float density) {
        GameObject& g = scene().create({.name = "crate", .localPosition = position});
        g.addComponent<BoxCollider>(BoxColliderDef{.size = size});
        g.addComponent<Rigidbody>(RigidbodyDef{.mass = density * size.x * size.y * size.z});
        auto& b = g.addComponent<VoxelBuoyancy>();
        b.size = size;
        return g;
    }
};

TEST_F(Buoyancy, CrateSettlesWhereItDisplacesItsOwnWeight) {
    sea(calmSea(2.0f));
    struct Case {
        float density;  // of the crate, kg/m³, in water of 1000
        float share;    // of its height under water at rest
    };
    const Case cases[] = {{500.0f, 0.5f}, {250.0f, 0.25f}, {800.0f, 0.8f}};
    // A flat crate, 1 m wide and 0.5 m high: it floats level (a cube of half the water's
    // density would roll onto an edge, as a real one does).
    const Vec3 size{1.0f, 0.5f, 1.0f};
    std::vector<GameObject*> crates;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        crates.push_back(
            &crate({4.0f * static_cast<float>(i), 3.0f, 0.0f}, size, cases[i].density));
    seconds(30.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float bottom = crates[i]->transform().position().y - 0.5f * size.y;
        const float under = (2.0f - bottom) / size.y;
        EXPECT_NEAR(under, cases[i].share, 0.03f * cases[i].share) << cases[i].density;
        EXPECT_GT(crates[i]->transform().up().y, 0.999f);  // level
        EXPECT_NEAR(crates[i]->getComponent<VoxelBuoyancy>()->submergedFraction(), cases[i].share,
                    0.03f * cases[i].share);
        EXPECT_LT(glm::length(crates[i]->getComponent<Rigidbody>()->velocity()), 0.02f);
    }
}

TEST_F(Buoyancy, PlankBobsAndTiltsOnAWave) {
    SeaWaves waves = calmSea();
    waves.waves[0] = {{1.0f, 0.0f}, 0.4f, 10.0f, 2.0f};  // one wave running along +x
    sea(waves);
    GameObject& plank = crate({0.0f, 0.0f, 0.0f}, {4.0f, 0.4f, 1.0f}, 500.0f);
    plank.getComponent<VoxelBuoyancy>()->voxelsX = 6;
    seconds(3.0f);  // settle into the swell

    float low = 1e9f, high = -1e9f, steepest = 0.0f;
    for (int i = 0; i < 500; ++i) {  // 10 s: two wave periods
        frames(1);
        const float y = plank.transform().position().y;
        low = std::min(low, y);
        high = std::max(high, y);
        // Roll about z: how far the plank's long axis leans out of level.
        const Vec3 along = plank.transform().right();
        steepest = std::max(steepest, std::asin(std::fabs(along.y)) * 57.29578f);
        ASSERT_LT(std::fabs(plank.transform().position().x), 2.0f);  // rides, not carried off
    }
    EXPECT_GT(high - low, 0.4f);  // bobs with the 0.8-m swell
    EXPECT_LT(high - low, 1.2f);
    EXPECT_GT(steepest, 5.0f);  // the wave's slope reaches 14°
    EXPECT_LT(steepest, 30.0f);
}

TEST_F(Buoyancy, WithoutASeaItFallsAndWithoutABodyNothingHappens) {
    GameObject& falling = crate({0.0f, 10.0f, 0.0f}, Vec3{1.0f}, 500.0f);
    GameObject& still = scene().create({.name = "buoy", .localPosition = {3, 1, 0}});
    still.addComponent<VoxelBuoyancy>();
    seconds(1.0f);
    EXPECT_LT(falling.transform().position().y, 6.0f);
    EXPECT_FLOAT_EQ(falling.getComponent<VoxelBuoyancy>()->submergedFraction(), 0.0f);
    expectNear(still.transform().position(), {3, 1, 0});
}

}  // namespace
}  // namespace tw::test
