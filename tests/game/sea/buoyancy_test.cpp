// Floating through the real physics step: the resting depth on a calm sea, and bobbing and
// tilting on waves; the driven boat's hull riding them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/sea/hull_ride.h"
#include "game/sea/voxel_buoyancy.h"
#include "kits/vehicle/boat_controller.h"
#include "kits/vehicle/buoyancy.h"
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

TEST_F(Buoyancy, BoatOnAPathRidesTheWavesWithItsHull) {
    SeaWaves waves = calmSea();
    waves.waves[0] = {{0.0f, 1.0f}, 0.5f, 12.0f, 3.0f};  // running along +z, the boat's length
    SeaSurface& wavy = sea(waves);
    GameObject* hull = nullptr;
    GameObject* boat = nullptr;
    scene().build([&](Scene& s) {
        boat = &s.create("patrolBoat");
        boat->addComponent<BoxCollider>(BoxColliderDef{.size = {3, 1.4f, 7}});
        boat->addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
        hull = &s.create({.name = "hull", .parent = boat, .localPosition = {0, 0.5f, 0}});
        auto& b = boat->addComponent<VoxelBuoyancy>();
        b.size = {3, 1.4f, 7};
        b.floatingPart = *hull;
    });
    float low = 1e9f, high = -1e9f, steepest = 0.0f;
    for (int i = 0; i < 400; ++i) {  // 8 s: two wave periods
        frames(1);
        const float y = hull->transform().localPosition().y;
        if (i < 50) continue;  // easing onto the waves
        low = std::min(low, y);
        high = std::max(high, y);
        steepest = std::max(steepest, std::asin(std::fabs(hull->transform().forward().y)) * 57.3f);
    }
    expectNear(boat->transform().position(), Vec3{0.0f});  // the path moves the boat, not this
    EXPECT_GT(high - low, 0.3f);
    EXPECT_LT(high - low, 1.1f);
    EXPECT_GT(steepest, 4.0f);  // pitching over the crests

    wavy.waves = calmSea();  // on calm water the hull goes back to how it was built
    seconds(3.0f);
    expectNear(hull->transform().localPosition(), {0, 0.5f, 0}, 1e-3f);
    EXPECT_GT(hull->transform().up().y, 0.9999f);
}

// The driven boat as the missions build it: a body floating at its draught on still water at
// y 2, steered by a BoatController, and its hull on a float that rides the waves.
struct DrivenBoat {
    GameObject* body = nullptr;
    GameObject* hull = nullptr;
};

DrivenBoat drivenBoat(Scene& scene) {
    DrivenBoat boat;
    scene.build([&](Scene& s) {
        boat.body = &s.create({.name = "playerBoat", .localPosition = {0, 2.3f, 0}});
        boat.body->addComponent<BoxCollider>(
            BoxColliderDef{.center = {0, 0.5f, 0}, .size = {3, 1.5f, 8}});
        boat.body->addComponent<Rigidbody>(RigidbodyDef{.mass = 6000.0f, .angularDrag = 2.0f});
        auto& floats = boat.body->addComponent<tw::Buoyancy>();
        floats.seaLevel = 2.0f;
        floats.restHeight = 0.3f;
        boat.body->addComponent<BoatController>().driveByInput = false;
        GameObject& floating = s.create({.name = "float", .parent = boat.body});
        auto& ride = boat.body->addComponent<HullRide>();
        ride.floatingPart = floating;
        ride.followRate = 1000.0f;  // straight onto the waves, so that they can be compared
        boat.hull = &s.create({.name = "hull", .parent = &floating, .localPosition = {0, 0.5f, 0}});
    });
    return boat;
}

TEST_F(Buoyancy, DrivenBoatsHullRidesTheWavesAndRestsLevelOnCalmWater) {
    // One long swell: under the 8 × 3-m hull it is nearly a plane, so the hull should sit on
    // the water at its middle and lean with the swell's slope there, pitching on a swell along
    // its length and rolling on one across it.
    struct Case {
        const char* name;
        Vec2 direction;  // of the swell, on the xz plane
        bool pitch;      // along the hull's length (z) rather than across it (x)
    };
    const Case cases[] = {{"swell ahead", {0.0f, 1.0f}, true},
                          {"swell abeam", {1.0f, 0.0f}, false}};
    const float k = 6.2831853f / 40.0f;
    for (const Case& c : cases) {
        SeaWaves waves = calmSea(2.0f);
        waves.waves[0] = {c.direction, 0.5f, 40.0f, 4.0f};
        SeaSurface& wavy = sea(waves);
        const DrivenBoat boat = drivenBoat(scene());
        float low = 1e9f, high = -1e9f, steepest = 0.0f;
        for (int i = 0; i < 500; ++i) {  // 10 s: a wave period
            frames(1);
            const Vec3 at = boat.body->transform().position();
            const float t = runtime_.time().time();
            const float along = c.pitch ? at.z : at.x;
            const float water = seaWaveHeight(waves, at.x, at.z, t);
            const float slope = 0.5f * k * std::cos(k * (along - 4.0f * t));
            // The hull's middle rides half a metre above the float, which sits at its draught
            // above the water: 0.3 m over the sea when it is still.
            const Transform& hull = boat.hull->transform();
            ASSERT_NEAR(hull.position().y - 0.5f - 0.3f, water, 0.04f) << c.name << " " << t;
            const float lean = std::asin((c.pitch ? hull.forward() : hull.right()).y);
            ASSERT_NEAR(lean, std::atan(slope), 0.1f * std::atan(0.5f * k)) << c.name << " " << t;
            ASSERT_NEAR((c.pitch ? hull.right() : hull.forward()).y, 0.0f, 1e-3f) << c.name;
            low = std::min(low, hull.position().y);
            high = std::max(high, hull.position().y);
            steepest = std::max(steepest, std::fabs(lean));
        }
        EXPECT_GT(high - low, 0.8f) << c.name;  // it rode the 1-m swell from trough to crest
        EXPECT_GT(steepest, 0.07f) << c.name;   // and leant with it (the slope reaches 4.5°)
        // The body itself floats on still water: its height holds at its draught.
        EXPECT_NEAR(boat.body->transform().position().y, 2.3f, 0.02f) << c.name;

        wavy.waves = calmSea(2.0f);  // a calm sea: the hull rests level at its draught
        frames(5);
        EXPECT_NEAR(boat.hull->transform().position().y, 2.0f + 0.3f + 0.5f, 0.02f) << c.name;
        EXPECT_GT(boat.hull->transform().up().y, 0.99999f) << c.name;
        destroy(wavy.gameObject());
        destroy(*boat.body);
        frames(1);
    }
}

TEST_F(Buoyancy, DrivenBoatSteersAsWellWithItsHullOnTheWaves) {
    // The waves move the hull, never the body: a boat whose hull rides them is driven just
    // like one without, 40 m off on the same sea.
    SeaWaves rough;
    rough.baseHeightMeters = 2.0f;
    sea(rough);
    const DrivenBoat riding = drivenBoat(scene());
    const DrivenBoat plain = drivenBoat(scene());
    plain.body->getComponent<HullRide>()->setEnabled(false);
    plain.body->transform().setPosition({40.0f, 2.3f, 0.0f});
    for (const DrivenBoat* boat : {&riding, &plain}) {
        auto& drive = *boat->body->getComponent<BoatController>();
        drive.gasInput = 1.0f;
        drive.steerInput = 0.5f;
    }
    seconds(4.0f);
    EXPECT_GT(riding.body->getComponent<BoatController>()->forwardSpeed(), 8.0f);
    expectNear(riding.body->transform().position(),
               plain.body->transform().position() - Vec3{40.0f, 0.0f, 0.0f}, 1e-3f);
    EXPECT_GT(riding.body->transform().up().y, 0.9999f);  // the body stays upright
    EXPECT_LT(riding.hull->transform().up().y, 0.9999f);  // while its hull leans on the waves
}

TEST_F(Buoyancy, DrivenBoatsHullSitsLevelOnWhatHoldsItOutOfTheWater) {
    SeaWaves waves = calmSea(2.0f);
    waves.waves[0] = {{0.0f, 1.0f}, 0.5f, 20.0f, 4.0f};
    sea(waves);
    const DrivenBoat boat = drivenBoat(scene());
    // Held 1.5 m up (run up on a sand bank): its Buoyancy finds the hull out of the water.
    boat.body->getComponent<Rigidbody>()->setIsKinematic(true);
    boat.body->transform().setPosition({0.0f, 3.8f, 0.0f});
    for (int i = 0; i < 100; ++i) {
        frames(1);
        expectNear(boat.hull->transform().position(), {0.0f, 4.3f, 0.0f}, 1e-3f);
        ASSERT_GT(boat.hull->transform().up().y, 0.99999f);
    }
}

}  // namespace
}  // namespace tw::test
