// The gulls' flight against a plain loop over the same birds: 100 gulls over a mission's sea
// with three masts, one 60-Hz frame of the runtime per iteration. BM_Flock flies them with
// GullFlock (neighbours, masts, box, wing beats, a matrix per gull in its instanced batch);
// the baseline moves the same 100 birds straight on and writes the same batch in a plain loop
// (each gull's matrix worked out from its heading and place, one gull after another, every
// frame). Read BM_Flock against BM_MissionFrame (bench_mission) for what a flock costs a
// mission's frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/instanced_mesh_batch.h"
#include "engine/render/mesh.h"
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
        batch =
            &gameObject().addComponent<tw::InstancedMeshBatch>(tw::Mesh::box({1.1f, 0.06f, 0.32f}));
        batch->setInstanceCount(kGulls);
        for (int i = 0; i < kGulls; ++i) {
            positions.push_back(start.position(i));
            velocities.push_back(start.velocity(i));
        }
    }
    void update() override {
        const float dt = tw::time().deltaTime();
        const auto matrices = batch->matrices();
        for (int i = 0; i < kGulls; ++i) {
            tw::Vec3& p = positions[static_cast<std::size_t>(i)];
            const tw::Vec3 v = velocities[static_cast<std::size_t>(i)];
            p += v * dt;
            if (p.x > 40.0f) p.x -= 80.0f;
            if (p.x < -40.0f) p.x += 80.0f;
            if (p.z > 40.0f) p.z -= 80.0f;
            if (p.z < -40.0f) p.z += 80.0f;
            // Facing its flight, wings level and a little folded, at its place.
            const tw::Vec3 forward = glm::normalize(v);
            const tw::Vec3 right = glm::normalize(glm::cross(tw::kVecUp, forward));
            tw::Mat4& m = matrices[static_cast<std::size_t>(i)];
            m[0] = tw::Vec4(right * 0.9f, 0.0f);
            m[1] = tw::Vec4(glm::cross(forward, right), 0.0f);
            m[2] = tw::Vec4(forward, 0.0f);
            m[3] = tw::Vec4(p, 1.0f);
        }
    }
    tw::InstancedMeshBatch* batch = nullptr;
    std::vector<tw::Vec3> positions, velocities;
};

void addMasts(tw::Scene& scene, std::vector<tw::Ref<tw::GameObject>>& masts) {
    for (tw::Vec3 at : {tw::Vec3{0, 0, 0}, tw::Vec3{12, 0, -8}, tw::Vec3{-15, 0, 10}})
        masts.emplace_back(scene.create({.name = "mast", .localPosition = at}));
}

// Builds a scene with `build`, plays two seconds of it (the flock settles into one) and then
// times one frame per iteration.
template <class Build>
void timeFrames(benchmark::State& state, Build build) {
    tw::Runtime rt(benchDef());
    rt.activeScene().build(build);
    rt.run(120, kFrame);
    for (auto _ : state)
        rt.step(kFrame);
}

void BM_Flock(benchmark::State& state) {
    timeFrames(state, [](tw::Scene& s) {
        auto& flock = s.create("gulls").addComponent<tw::GullFlock>();
        flock.flight.count = kGulls;
        addMasts(s, flock.masts);
    });
}
BENCHMARK(BM_Flock);

void BM_Flock_Baseline(benchmark::State& state) {
    timeFrames(state, [](tw::Scene& s) {
        s.create("gulls").addComponent<StraightGulls>();
        std::vector<tw::Ref<tw::GameObject>> masts;
        addMasts(s, masts);
    });
}
BENCHMARK(BM_Flock_Baseline);

// The same frame with the masts and no gulls: what the runtime's frame costs by itself, to be
// taken off both readings above for what the gulls alone add to a frame.
void BM_Flock_EmptyFrame(benchmark::State& state) {
    timeFrames(state, [](tw::Scene& s) {
        std::vector<tw::Ref<tw::GameObject>> masts;
        addMasts(s, masts);
    });
}
BENCHMARK(BM_Flock_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
