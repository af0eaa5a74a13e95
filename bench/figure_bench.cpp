// A frame of 50 walking toy figures (pose, bent limbs and their parts handed to the renderer)
// against a frame of 50 bare animators playing the same states.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/runtime.h"
#include "game/characters/figure_look.h"

namespace {

constexpr int kFigures = 50;
constexpr float kFrame = 1.0f / 60.0f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

std::shared_ptr<const tw::AnimatorController> walking() {
    tw::AnimatorControllerBuilder b;
    b.addState({.name = "walk", .length = 1.0f, .loop = true});
    return b.build();
}

void run(benchmark::State& state, bool figures) {
    tw::Runtime rt(benchDef());
    const auto controller = walking();
    for (int i = 0; i < kFigures; ++i) {
        tw::GameObject& g = rt.activeScene().create("troop");
        g.transform().setPosition(
            {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
        if (figures) tw::buildFigure(g, {.squareBody = i % 2 == 0, .carriesGun = true});
        g.addComponent<tw::Animator>(controller).setSpeed(0.8f + 0.01f * static_cast<float>(i));
    }
    rt.step(kFrame);
    for (auto _ : state)
        rt.step(kFrame);
    state.SetItemsProcessed(state.iterations() * kFigures);
}

void BM_ToyFigures(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_ToyFigures);

void BM_ToyFigures_Baseline(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_ToyFigures_Baseline);

}  // namespace

BENCHMARK_MAIN();
