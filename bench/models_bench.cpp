// What loading a mission costs, level by level: headless (nothing draws, so no model is made),
// and drawn (the load, its first frame and the making of every model that frame shows, as a
// freshly started game pays for them), against loading the main menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/runtime.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "engine/pointer/pointer_system.h"
#include "engine/render/lazy_mesh.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "game/core/stored_keys.h"
#include "game/models/model_list.h"
#include "game/scenes/game_scenes.h"

namespace {

constexpr float kFrame = 0.02f;

// A runtime with the game's scenes and fresh progress, the mission set to `level`.
std::unique_ptr<tw::Runtime> gameRuntime(int level) {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench-models";
    auto rt = std::make_unique<tw::Runtime>(def);
    tw::setReachability(tw::Reachability::Unreachable);
    tw::screen::setSize(1280, 720);
    rt->system<tw::PointerSystem>();
    tw::scenes::addGameScenes(rt->sceneList(), {.feedUrl = "http://127.0.0.1:9/feed"});
    rt->settings().deleteAll();
    rt->settings().setInt(tw::keys::kCurrentLevel, level);
    rt->settings().setInt(tw::keys::kAnim, 2);  // the opening seen: level 1 starts at its story
    return rt;
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_MissionLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = gameRuntime(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        rt->loadScene(tw::scenes::kMissionScene);
        rt->run(2, kFrame);  // loaded at the end of the first frame, drawn in the second
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionLoad)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->Iterations(5);

// The load and first frame drawn, plus the making anew of every model that frame drew (each is
// made once a process, so a later load would not pay for it again; a child's first visit does).
void BM_MissionLoadDrawn(benchmark::State& state) {
    for (auto _ : state) {
        auto rt = gameRuntime(static_cast<int>(state.range(0)));
        auto owned = std::make_unique<tw::RecordingRenderer>();
        const tw::RecordingRenderer& recorder = *owned;
        rt->system<tw::RenderSystem>().setRenderer(std::move(owned));
        const auto t0 = std::chrono::steady_clock::now();
        rt->loadScene(tw::scenes::kMissionScene);
        rt->run(2, kFrame);  // loaded at the end of the first frame, drawn in the second
        double seconds = secondsSince(t0);
        std::set<const tw::Mesh*> drawn;
        for (const auto& draw : recorder.meshes())
            drawn.insert(draw.mesh);
        for (const auto& batch : recorder.batches())
            drawn.insert(batch.mesh);
        int models = 0;
        const auto t1 = std::chrono::steady_clock::now();
        for (const tw::models::ModelEntry& e : tw::models::allModels()) {
            if (e.model->made() && drawn.count(e.model->get().get())) {
                benchmark::DoNotOptimize(e.model->makeAnew());
                ++models;
            }
        }
        seconds += secondsSince(t1);
        state.SetIterationTime(seconds);
        state.counters["models"] = models;
        rt.reset();
    }
}
BENCHMARK(BM_MissionLoadDrawn)
    ->DenseRange(1, 8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_MissionLoad_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = gameRuntime(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        rt->loadScene(tw::scenes::kMainMenuScene);
        rt->run(2, kFrame);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionLoad_Baseline)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every model made once, as a game that visits every level ends up having done.
void BM_AllModelsMade(benchmark::State& state) {
    for (auto _ : state) {
        for (const tw::models::ModelEntry& e : tw::models::allModels())
            benchmark::DoNotOptimize(e.model->makeAnew());
    }
}
BENCHMARK(BM_AllModelsMade)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
