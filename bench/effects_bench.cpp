// The gulls' flight against a plain loop over the same birds: 100 gulls over a mission's sea
// with three masts, one 60-Hz frame of the runtime per iteration. BM_Flock flies them with
// GullFlock (neighbours, masts, box, transforms); the baseline moves the same 100 gull objects
// straight on and poses them the plain way (world position, look-at, scale per gull). GullFlock
// poses its gulls by their local pose instead, so the ratio now falls below 1: read BM_Flock
// against BM_MissionFrame (bench_mission) for what a flock costs a mission's frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/gull_flock.h"

namespace {

constexpr int kGulls = 100;
constexpr float kFrame = 1.0f / 60.0f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// The baseline: the same gulls flown straight ahead, wrapping round the box.
class StraightGulls : public tw::Behaviour {
public:
    void awake() override {
        tw::Flock start(tw::FlockDef{.count = kGulls});
        auto wings = tw::Mesh::box({1.1f, 0.06f, 0.32f});
        for (int i = 0; i < kGulls; ++i) {
            tw::GameObject& g =
                gameObject().scene().create({.name = "gull", .parent = &gameObject()});
            g.addComponent<tw::MeshRenderer>(wings);
            gulls.push_back(&g.transform());
            positions.push_back(start.position(i));
            velocities.push_back(start.velocity(i));
        }
    }
    void update() override {
        const float dt = tw::time().deltaTime();
        for (int i = 0; i < kGulls; ++i) {
            tw::Vec3& p = positions[static_cast<std::size_t>(i)];
            p += velocities[static_cast<std::size_t>(i)] * dt;
            if (p.x > 40.0f) p.x -= 80.0f;
            if (p.x < -40.0f) p.x += 80.0f;
            if (p.z > 40.0f) p.z -= 80.0f;
            if (p.z < -40.0f) p.z += 80.0f;
            tw::Transform& t = *gulls[static_cast<std::size_t>(i)];
            t.setPosition(p);
            t.lookAt(p + velocities[static_cast<std::size_t>(i)]);
            t.setLocalScale({0.9f, 1.0f, 1.0f});
        }
    }
    std::vector<tw::Transform*> gulls;
    std::vector<tw::Vec3> positions, velocities;
};

void addMasts(tw::Scene& scene, std::vector<tw::Ref<tw::GameObject>>& masts) {
    for (tw::Vec3 at : {tw::Vec3{0, 0, 0}, tw::Vec3{12, 0, -8}, tw::Vec3{-15, 0, 10}})
        masts.emplace_back(scene.create({.name = "mast", .localPosition = at}));
}

void BM_Flock(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    rt.activeScene().build([](tw::Scene& s) {
        auto& flock = s.create("gulls").addComponent<tw::GullFlock>();
        flock.flight.count = kGulls;
        addMasts(s, flock.masts);
    });
    rt.run(120, kFrame);  // settle into a flock
    for (auto _ : state)
        rt.step(kFrame);
}
BENCHMARK(BM_Flock);

void BM_Flock_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    rt.activeScene().build([](tw::Scene& s) {
        s.create("gulls").addComponent<StraightGulls>();
        std::vector<tw::Ref<tw::GameObject>> masts;
        addMasts(s, masts);
    });
    rt.run(120, kFrame);
    for (auto _ : state)
        rt.step(kFrame);
}
BENCHMARK(BM_Flock_Baseline);

}  // namespace

BENCHMARK_MAIN();
