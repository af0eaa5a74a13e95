// Per-frame costs of the runtime against the plainest code that does the same work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"

namespace {

constexpr int kCount = 10000;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

struct Spinner : tw::Behaviour {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
};

// A full frame of the runtime whose only work is update() on 10,000 components.
void BM_UpdateDispatch(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    for (int i = 0; i < kCount; ++i)
        rt.activeScene().create("s").addComponent<Spinner>();
    rt.step(0.02f);  // start() and list joining happen here
    for (auto _ : state)
        rt.step(0.02f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateDispatch);

// The same components' update() called through a plain loop of virtual calls.
void BM_UpdateDispatch_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    std::vector<tw::Component*> all;
    for (int i = 0; i < kCount; ++i) {
        all.push_back(&rt.activeScene().create("s").addComponent<Spinner>());
    }
    for (auto _ : state) {
        for (tw::Component* c : all)
            c->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateDispatch_Baseline);

struct Waiter : tw::Behaviour {
    int resumes = 0;
    tw::Task loop() {
        for (;;) {
            co_await tw::NextFrame{};
            ++resumes;
        }
    }
};

// A full frame of the runtime whose only work is resuming 10,000 sequences waiting a frame.
void BM_SequenceResume(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    auto& owner = rt.activeScene().create("owner").addComponent<Waiter>();
    for (int i = 0; i < kCount; ++i)
        owner.startSequence(owner.loop());
    rt.step(0.02f);
    for (auto _ : state)
        rt.step(0.02f);
    benchmark::DoNotOptimize(owner.resumes);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SequenceResume);

void BM_SequenceResume_Baseline(benchmark::State& state) {
    int resumes = 0;
    std::vector<std::function<void()>> calls;
    for (int i = 0; i < kCount; ++i)
        calls.emplace_back([&resumes] { ++resumes; });
    for (auto _ : state) {
        for (auto& f : calls)
            f();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SequenceResume_Baseline);

}  // namespace

BENCHMARK_MAIN();
