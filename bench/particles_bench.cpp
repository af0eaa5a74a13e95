// The particle system's frame against a plain loop over the same arrays: 10,000 live
// particles (a large explosion's worth many times over) aged by a 60-Hz frame, moved by
// gravity and drag, faded, grown, turned towards their end colour and written out for
// drawing. BM_Particles runs a ParticlePool's advance; the baseline does the same arithmetic
// for the same particles in one plain loop over packed arrays, with nothing to retire.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/particle_pool.h"

namespace {

constexpr int kParticles = 10000;
constexpr float kFrame = 1.0f / 60.0f;

const tw::ParticleKind kSmoke{.name = "smoke",
                              .capacity = kParticles,
                              .gravity = -1.5f,
                              .drag = 0.8f,
                              .growth = 2.5f,
                              .fadeInTo = 0.1f,
                              .fadeOutFrom = 0.4f,
                              .endColor = {0.4f, 0.4f, 0.4f, 1.0f},
                              .colorShift = 0.8f};

// The same start for both: spread out, drifting, lives long enough that none ends while the
// benchmark runs.
tw::Particle particleAt(int i) {
    const float f = static_cast<float>(i);
    return {.position = {std::fmod(f * 0.37f, 40.0f), std::fmod(f * 0.11f, 5.0f),
                         std::fmod(f * 0.23f, 40.0f)},
            .velocity = {std::sin(f), 2.0f + std::cos(f * 0.5f), std::cos(f)},
            .color = {1.0f, 0.6f, 0.2f, 0.9f},
            .size = 0.5f + std::fmod(f * 0.01f, 1.0f),
            .lifeSeconds = 1e6f,
            .rotation = f,
            .spin = std::sin(f * 0.3f)};
}

void BM_Particles(benchmark::State& state) {
    tw::ParticlePool pool(kSmoke);
    for (int i = 0; i < kParticles; ++i)
        pool.spawn(particleAt(i));
    for (auto _ : state) {
        pool.advance(kFrame);
        benchmark::DoNotOptimize(pool.instances().data());
        benchmark::ClobberMemory();
    }
    if (pool.liveCount() != kParticles) state.SkipWithError("particles retired during the run");
    state.counters["particles"] = static_cast<double>(pool.liveCount());
}
BENCHMARK(BM_Particles);

void BM_Particles_Baseline(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(kParticles);
    std::vector<float> x(n), y(n), z(n), vx(n), vy(n), vz(n), age(n), rate(n), size(n), turn(n),
        spin(n);
    std::vector<tw::Color> color(n);
    std::vector<tw::ParticleInstance> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const tw::Particle p = particleAt(static_cast<int>(i));
        x[i] = p.position.x, y[i] = p.position.y, z[i] = p.position.z;
        vx[i] = p.velocity.x, vy[i] = p.velocity.y, vz[i] = p.velocity.z;
        age[i] = 0.0f, rate[i] = 1.0f / p.lifeSeconds, size[i] = p.size;
        turn[i] = p.rotation, spin[i] = p.spin, color[i] = p.color;
    }
    for (auto _ : state) {
        const float keep = std::exp(-kSmoke.drag * kFrame);
        const float fall = kSmoke.gravity * kFrame;
        const float grow = kSmoke.growth - 1.0f;
        const float fadeIn = 1.0f / kSmoke.fadeInTo;
        const float fadeOut = 1.0f / (1.0f - kSmoke.fadeOutFrom);
        const float shift = kSmoke.colorShift;
        const tw::Color end = kSmoke.endColor;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = age[i] + rate[i] * kFrame;
            age[i] = t;
            vx[i] *= keep;
            vy[i] = vy[i] * keep - fall;
            vz[i] *= keep;
            x[i] += vx[i] * kFrame;
            y[i] += vy[i] * kFrame;
            z[i] += vz[i] * kFrame;
            turn[i] += spin[i] * kFrame;
            const float alpha = std::min(1.0f, t * fadeIn) * std::min(1.0f, (1.0f - t) * fadeOut);
            const tw::Color c = color[i];
            const float s = t * shift;
            out[i] = {{x[i], y[i], z[i], size[i] * (1.0f + grow * t)},
                      {c.r + (end.r - c.r) * s, c.g + (end.g - c.g) * s, c.b + (end.b - c.b) * s,
                       c.a * alpha},
                      {vx[i], vy[i], vz[i], turn[i]}};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = static_cast<double>(n);
}
BENCHMARK(BM_Particles_Baseline);

}  // namespace

BENCHMARK_MAIN();
