// A frame of a fire fight through the combat kits against the ray casts it boils down to.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "kits/shooter/health.h"
#include "kits/shooter/turret.h"

namespace {

constexpr int kPerSide = 40;
constexpr float kFrame = 1.0f / 60.0f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// One shooter of a side: a box with health that never runs out, and a turret on top that
// fires a hit-scan shot at the other side every frame.
void makeShooter(tw::Scene& scene, const std::string& tag, const std::string& targetTag,
                 tw::Vec3 at) {
    tw::GameObject& g = scene.create({.name = tag, .tag = tag, .localPosition = at});
    g.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.center = {0, 1, 0}, .size = {1, 2, 1}});
    auto& health = g.addComponent<tw::Health>();
    health.maximum = 1e30f;
    tw::GameObject& top =
        scene.create({.name = "turret", .parent = &g, .localPosition = {0, 1.5f, 0}});
    auto& turret = top.addComponent<tw::Turret>();
    turret.targetTags = {targetTag};
    turret.range = 60;
    turret.aimToleranceDegrees = 180;
    turret.fireSwitch = true;
    turret.weapon = {.damage = 1, .fireRate = 1000, .range = 80};
}

// 40 turrets on one line and 40 enemies with health on another, 20 m apart.
void buildFight(tw::Runtime& rt) {
    for (int i = 0; i < kPerSide; ++i) {
        const float x = (static_cast<float>(i) - kPerSide / 2.0f) * 1.5f;
        makeShooter(rt.activeScene(), "Ally", "Enemy", {x, 0, 0});
        makeShooter(rt.activeScene(), "Enemy", "Ally", {x, 0, 20});
    }
    rt.run(10, kFrame);  // aimed and firing
}

// One frame of the fight: every turret picks, turns, fires and hurts.
void BM_CombatFrame(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    buildFight(rt);
    for (auto _ : state)
        rt.step(kFrame);
}

// The same count of bare ray casts, from each shooter's turret to the other side.
void BM_CombatFrame_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    buildFight(rt);
    std::vector<tw::Ray> rays;
    for (int i = 0; i < kPerSide; ++i) {
        const float x = (static_cast<float>(i) - kPerSide / 2.0f) * 1.5f;
        rays.push_back({{x, 1.5f, 0.6f}, {0, 0, 1}});
        rays.push_back({{x, 1.5f, 19.4f}, {0, 0, -1}});
    }
    for (auto _ : state) {
        for (const tw::Ray& ray : rays)
            benchmark::DoNotOptimize(tw::Physics::raycast(ray, 80.0f));
    }
}

BENCHMARK(BM_CombatFrame);
BENCHMARK(BM_CombatFrame_Baseline);

}  // namespace

BENCHMARK_MAIN();
