// Cost of the sound mixer on the audio thread against the plainest sum of the same voices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

constexpr int kVoices = 16;
constexpr int kBlock = 1024;  // frames per device callback

std::vector<std::shared_ptr<const tw::AudioClip>> clips() {
    std::vector<std::shared_ptr<const tw::AudioClip>> out;
    for (int i = 0; i < kVoices; ++i)
        out.push_back(tw::AudioClip::tone(200.0f + 50.0f * i, 2.0f, 0.1f));
    return out;
}

// The mixer: 16 looping 44.1 kHz voices resampled to a 48 kHz device, one block per call.
void BM_Mix(benchmark::State& state) {
    const auto c = clips();
    std::vector<tw::VoiceState> voices;
    for (int i = 0; i < kVoices; ++i) {
        tw::VoiceState v;
        v.id = static_cast<std::uint64_t>(i + 1);
        v.clip = c[i];
        v.volume = 0.5f;
        v.loop = true;
        v.restarted = true;
        v.mode = tw::VoiceState::Mode::Playing;
        voices.push_back(v);
    }
    tw::Mixer mixer(48000);
    mixer.update(voices, false);
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        mixer.mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Mix);

// The same voices summed sample by sample at their own rate, without resampling.
void BM_Mix_Baseline(benchmark::State& state) {
    const auto c = clips();
    std::vector<std::size_t> cursor(kVoices, 0);
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v) {
            const auto s = c[v]->samples();
            for (int f = 0; f < kBlock; ++f) {
                const float x = s[cursor[v]] * 0.5f;
                out[2 * f] += x;
                out[2 * f + 1] += x;
                if (++cursor[v] == s.size()) cursor[v] = 0;
            }
        }
        for (float& x : out)
            x = std::clamp(x, -1.0f, 1.0f);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Mix_Baseline);

}  // namespace

BENCHMARK_MAIN();
