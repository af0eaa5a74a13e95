// Floating on the waves against floating on a flat sea: one 50-Hz frame of the runtime (one
// fixed step) of a mission's floating things, 150 m out on a wavy sea. BM_BuoyancyStep floats
// them with VoxelBuoyancy: 20 crates (3 × 3 × 3 voxels pushing on their bodies), 20 moored
// buoys and 10 patrol boats on kinematic bodies (their floating parts riding the water under
// 2 × 2 and 3 × 3 points). The baseline has the same objects and bodies, the crates held up
// by the flat sea's column float (kits/vehicle Buoyancy) and the buoys and boats still.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/sea/sea_surface.h"
#include "game/sea/voxel_buoyancy.h"
#include "kits/vehicle/buoyancy.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kCrates = 20, kBuoys = 20, kBoats = 10;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// Thing i of a kind on a row 150 m out, 6 m apart.
tw::Vec3 place(int row, int i) {
    return {150.0f + 6.0f * static_cast<float>(i), 0.0f, 150.0f + 12.0f * static_cast<float>(row)};
}

void buildSea(tw::Scene& s, bool waves) {
    auto& sea = s.create("sea").addComponent<tw::SeaSurface>();
    sea.waves = waves ? tw::SeaWaves{} : tw::calmSea();
    const tw::Vec3 crateSize{1.2f, 0.8f, 1.2f};
    for (int i = 0; i < kCrates; ++i) {
        tw::GameObject& crate = s.create({.name = "crate", .localPosition = place(0, i)});
        crate.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = crateSize});
        crate.addComponent<tw::Rigidbody>(
            tw::RigidbodyDef{.mass = 0.45f * 1000.0f * crateSize.x * crateSize.y * crateSize.z,
                             .angularDrag = 0.5f});
        if (waves) {
            crate.addComponent<tw::VoxelBuoyancy>().size = crateSize;
        } else {
            auto& floats = crate.addComponent<tw::Buoyancy>();
            floats.restHeight = 0.4f - 0.45f * 0.8f;
            floats.hullDepth = 0.45f * 0.8f;
        }
    }
    for (int i = 0; i < kBuoys; ++i) {
        tw::GameObject& buoy = s.create({.name = "buoy", .localPosition = place(1, i)});
        tw::GameObject& body = s.create({.name = "buoyBody", .parent = &buoy});
        if (!waves) continue;
        auto& floats = buoy.addComponent<tw::VoxelBuoyancy>();
        floats.size = {1.6f, 1.6f, 1.6f};
        floats.voxelsX = floats.voxelsZ = 2;
        floats.floatingPart = body;
    }
    for (int i = 0; i < kBoats; ++i) {
        tw::GameObject& boat = s.create({.name = "boat", .localPosition = place(2, 2 * i)});
        boat.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {3, 1.6f, 7}});
        boat.addComponent<tw::Rigidbody>(tw::RigidbodyDef{.isKinematic = true});
        tw::GameObject& floating = s.create({.name = "boatFloat", .parent = &boat});
        if (!waves) continue;
        auto& floats = boat.addComponent<tw::VoxelBuoyancy>();
        floats.size = {3, 1.4f, 7};
        floats.floatingPart = floating;
    }
}

void run(benchmark::State& state, bool waves) {
    tw::Runtime rt(benchDef());
    rt.activeScene().build([&](tw::Scene& s) { buildSea(s, waves); });
    rt.run(250, kFrame);  // settle afloat
    for (auto _ : state)
        rt.step(kFrame);
}

void BM_BuoyancyStep(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_BuoyancyStep);

void BM_BuoyancyStep_Baseline(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_BuoyancyStep_Baseline);

}  // namespace

BENCHMARK_MAIN();
