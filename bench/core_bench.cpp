// Per-frame costs of the runtime against the plainest code that does the same work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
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

// Look-ups as the game and the autopilot make them each frame, in a scene of 2,000 objects
// with a few components each: five names, two tags, one type over the scene, and one
// component on each of 200 objects.
struct Hull : tw::Behaviour {};
struct Gun : tw::Behaviour {};
struct Crew : tw::Behaviour {};
struct Lookout : Crew {};

constexpr int kLookupObjects = 2000;
const char* const kNames[] = {"Boat1Pos", "shooterPos", "myPlayer", "MainCamera", "missing"};
const char* const kTags[] = {"Enemy", "Player"};

std::vector<tw::GameObject*> lookupScene(tw::Runtime& rt) {
    std::vector<tw::GameObject*> objects;
    for (int i = 0; i < kLookupObjects; ++i) {
        tw::GameObjectDef def;
        def.name = i % 400 == 399 ? kNames[(i / 400) % 4] : "piece " + std::to_string(i);
        def.tag = i % 50 == 0 ? "Enemy" : i == 1234 ? "Player" : "Untagged";
        tw::GameObject& o = rt.activeScene().create(def);
        o.addComponent<Hull>();
        if (i % 3 == 0) o.addComponent<Gun>();
        if (i % 7 == 0) o.addComponent<Lookout>();
        objects.push_back(&o);
    }
    rt.step(0.02f);
    return objects;
}

void BM_Lookups(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    const std::vector<tw::GameObject*> objects = lookupScene(rt);
    for (auto _ : state) {
        for (const char* name : kNames)
            benchmark::DoNotOptimize(rt.find(name));
        for (const char* tag : kTags)
            benchmark::DoNotOptimize(rt.findWithTag(tag));
        benchmark::DoNotOptimize(rt.findObjectsOfType<Crew>());
        for (int i = 0; i < kLookupObjects; i += 10)
            benchmark::DoNotOptimize(objects[static_cast<std::size_t>(i)]->getComponent<Crew>());
    }
}
BENCHMARK(BM_Lookups);

// The same answers by scanning every object and casting every component.
void BM_Lookups_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    const std::vector<tw::GameObject*> objects = lookupScene(rt);
    const auto& all = rt.activeScene().objects();
    auto cast = [](const tw::GameObject& o) -> Crew* {
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<Crew*>(c.get())) return t;
        return nullptr;
    };
    for (auto _ : state) {
        for (const char* name : kNames) {
            tw::GameObject* found = nullptr;
            for (const auto& o : all) {
                if (o->activeInHierarchy() && o->name() == name) {
                    found = o.get();
                    break;
                }
            }
            benchmark::DoNotOptimize(found);
        }
        for (const char* tag : kTags) {
            std::vector<tw::GameObject*> tagged;
            for (const auto& o : all)
                if (o->activeInHierarchy() && o->tag() == tag) tagged.push_back(o.get());
            benchmark::DoNotOptimize(tagged);
        }
        std::vector<Crew*> crews;
        for (const auto& o : all) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<Crew*>(c.get())) crews.push_back(t);
        }
        benchmark::DoNotOptimize(crews);
        for (int i = 0; i < kLookupObjects; i += 10)
            benchmark::DoNotOptimize(cast(*objects[static_cast<std::size_t>(i)]));
    }
}
BENCHMARK(BM_Lookups_Baseline);

}  // namespace

BENCHMARK_MAIN();
