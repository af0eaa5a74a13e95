// A frame of animators and tweens against plain transform writes on as many objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kAnimators = 200;
constexpr int kStates = 10;
constexpr int kTweens = 300;
constexpr float kFrame = 1.0f / 60.0f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// Counts its updates, as a light state hook would.
class Tick : public tw::StateMachineBehaviour {
public:
    void onStateUpdate(tw::Animator& animator, const tw::AnimatorStateInfo&, int) override {
        benchmark::DoNotOptimize(animator.getCurrentAnimatorStateInfo(0).normalizedTime);
    }
};

// Ten states in a ring that each play once and hand over at their end, a bool that cuts to
// the last, and a trigger from any state back to the first.
std::shared_ptr<const tw::AnimatorController> ringController() {
    tw::AnimatorControllerBuilder b;
    b.addBool("alert");
    b.addInteger("idle");
    b.addFloat("speed");
    b.addTrigger("hit");
    tw::AnimatorNode states[kStates];
    for (int i = 0; i < kStates; ++i) {
        states[i] = b.addState({.name = "state" + std::to_string(i),
                                .length = 0.5f + 0.15f * static_cast<float>(i),
                                .loop = i % 2 == 0});
    }
    for (int i = 0; i < kStates; ++i) {
        b.addTransition(states[i], states[(i + 1) % kStates]).exitTime(1.0f);
        if (i != kStates - 1)
            b.addTransition(states[i], states[kStates - 1]).whenBool("alert", true);
        b.addBehaviour<Tick>(states[i]);
    }
    b.addTransition(tw::AnimatorNode::anyState(), states[0]).whenTrigger("hit");
    return b.build();
}

void BM_AnimatorsAndTweens(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    auto controller = ringController();
    for (int i = 0; i < kAnimators; ++i) {
        tw::GameObject& g = rt.activeScene().create("soldier");
        tw::Animator& a = g.addComponent<tw::Animator>(controller);
        a.setSpeed(0.5f + 0.01f * static_cast<float>(i));
    }
    for (int i = 0; i < kTweens; ++i) {
        tw::GameObject& g = rt.activeScene().create("prop");
        const float leg = 2.0f + 0.01f * static_cast<float>(i);
        switch (i % 3) {
            case 0:
                tw::Tween::moveTo(g, {{"x", 10.0f}, {"time", leg}, {"looptype", "pingPong"}});
                break;
            case 1:
                tw::Tween::rotateTo(g, {{"z", -1080.0f}, {"speed", 45.0f}, {"looptype", "loop"}});
                break;
            default:
                tw::Tween::scaleTo(g, {{"y", 2.0f}, {"time", leg}, {"looptype", "pingPong"}});
                break;
        }
    }
    rt.step(kFrame);
    for (auto _ : state)
        rt.step(kFrame);
    state.SetItemsProcessed(state.iterations() * (kAnimators + kTweens));
}
BENCHMARK(BM_AnimatorsAndTweens);

// The same number of objects, each given a new local position by a plain loop.
void BM_AnimatorsAndTweens_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    std::vector<tw::Transform*> all;
    for (int i = 0; i < kAnimators + kTweens; ++i)
        all.push_back(&rt.activeScene().create("prop").transform());
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        for (tw::Transform* t : all)
            t->setLocalPosition({x, 0.0f, 0.0f});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kAnimators + kTweens));
}
BENCHMARK(BM_AnimatorsAndTweens_Baseline);

}  // namespace

BENCHMARK_MAIN();
