// The gulls' flight against a plain loop over the same birds: 100 gulls over a mission's sea
// with three masts, one 60-Hz frame of the runtime per iteration. BM_Flock flies them with
// GullFlock (neighbours, masts, box, wing beats, a matrix per gull in its instanced batch);
// the baseline flies the same rules for the same birds in plain code, one bird and one
// neighbour at a time: the same sixteen birds steer each frame, all move, the steered ones
// turn, and every gull's matrix is written with its beat. Read BM_Flock against
// BM_MissionFrame (bench_mission) for what a flock costs a mission's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/instanced_mesh_batch.h"
#include "engine/render/mesh.h"
#include "game/effects/gull_flock.h"

namespace {

constexpr int kGulls = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTwoPi = 6.2831853f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// The baseline: the same flight written plainly, one bird at a time over Vec3s. Each frame the
// next 16 birds in turn (as many as the flock steers a step: 100 / 8 in whole packs of eight)
// look at every bird: those within the neighbourhood pull them their way and to their middle,
// those too close push them off by 1 / d²; the box turns them back and the masts aside, and
// they hold that steering until their next turn. Every bird then moves on with the steering
// it holds, its speed kept between the limits; the steered birds' headings are turned, and
// every gull's matrix is written with its wings' beat.
class PlainGulls : public tw::Behaviour {
public:
    void awake() override {
        tw::Flock start(def);
        batch =
            &gameObject().addComponent<tw::InstancedMeshBatch>(tw::Mesh::box({1.1f, 0.06f, 0.32f}));
        batch->setInstanceCount(kGulls);
        for (int i = 0; i < kGulls; ++i) {
            birds.push_back({.p = start.position(i), .v = start.velocity(i)});
            birds.back().phase = kTwoPi * std::fmod(0.37f * static_cast<float>(i), 1.0f);
        }
    }
    void update() override {
        const float dt = tw::time().deltaTime();
        if (!(dt > 0.0f)) return;
        for (int k = 0; k < kSteered; ++k)
            steer(birds[static_cast<std::size_t>((next + k) % kGulls)]);
        for (Bird& b : birds) {
            b.v += b.a * dt;
            const float speed = glm::length(b.v);
            if (speed > def.maxSpeed) b.v *= def.maxSpeed / speed;
            if (speed < def.minSpeed && speed > 1e-6f) b.v *= def.minSpeed / speed;
            b.p += b.v * dt;
        }
        for (int k = 0; k < kSteered; ++k) {
            Bird& b = birds[static_cast<std::size_t>((next + k) % kGulls)];
            if (b.v.x * b.v.x + b.v.z * b.v.z <= 1e-4f) continue;  // straight up: as it was
            b.forward = glm::normalize(b.v);
            b.right = glm::normalize(glm::cross(tw::kVecUp, b.forward));
        }
        next = (next + kSteered) % kGulls;
        flap = std::fmod(flap + dt * 2.5f, 1.0f);
        const auto matrices = batch->matrices();
        for (std::size_t i = 0; i < birds.size(); ++i) {
            const Bird& b = birds[i];
            const float span = 0.75f + 0.25f * std::sin(kTwoPi * flap + b.phase);
            tw::Mat4& m = matrices[i];
            m[0] = tw::Vec4(b.right * span, 0.0f);
            m[1] = tw::Vec4(glm::cross(b.forward, b.right), 0.0f);
            m[2] = tw::Vec4(b.forward, 0.0f);
            m[3] = tw::Vec4(b.p, 1.0f);
        }
    }

    struct Bird {
        tw::Vec3 p, v, a{0.0f};
        tw::Vec3 forward{0, 0, 1}, right{1, 0, 0};
        float phase = 0.0f;
    };
    static constexpr int kSteered = 16;
    const tw::FlockDef def{.count = kGulls};
    tw::InstancedMeshBatch* batch = nullptr;
    std::vector<Bird> birds;
    std::vector<tw::Vec3> masts;  // the masts' feet
    int next = 0;
    float flap = 0.0f;

private:
    void steer(Bird& b) const {
        int near = 0;
        tw::Vec3 velocities{0.0f}, places{0.0f}, push{0.0f};
        for (const Bird& o : birds) {
            if (&o == &b) continue;
            const tw::Vec3 d = o.p - b.p;
            const float d2 = glm::dot(d, d);
            if (d2 >= def.neighbourRadius * def.neighbourRadius) continue;
            ++near;
            velocities += o.v;
            places += o.p;
            if (d2 < def.separationRadius * def.separationRadius && d2 > 0.0f) push -= d / d2;
        }
        tw::Vec3 a = def.separationWeight * push;
        if (near > 0) {
            a += def.alignmentWeight * (velocities / static_cast<float>(near) - b.v);
            a += def.cohesionWeight * (places / static_cast<float>(near) - b.p);
        }
        const tw::Vec3 out = b.p - def.center;
        a -= def.boundsWeight * (glm::max(out - def.halfExtent, tw::Vec3(0.0f)) +
                                 glm::min(out + def.halfExtent, tw::Vec3(0.0f)));
        const float length = glm::length(a);
        if (length > def.maxSteer) a *= def.maxSteer / length;
        for (const tw::Vec3& foot : masts) {
            // Where its course over the next second comes nearest the mast: pushed to that side.
            const tw::Vec3 flat{b.v.x, 0.0f, b.v.z};
            const tw::Vec3 from{b.p.x - foot.x, 0.0f, b.p.z - foot.z};
            const float v2 = glm::dot(flat, flat);
            const float t = v2 > 1e-6f ? std::clamp(-glm::dot(from, flat) / v2, 0.0f, 1.0f) : 0.0f;
            const tw::Vec3 nearest = from + flat * t;
            const float clear = 0.4f + def.avoidMargin, c = glm::length(nearest);
            if (c >= clear || b.p.y < foot.y || b.p.y > foot.y + 16.0f + def.avoidMargin) continue;
            const float pushed = def.avoidWeight / clear * (clear - c);
            if (c > 1e-3f) a += nearest * (pushed / c);
            if (b.p.y > foot.y + 16.0f - def.avoidMargin) a.y += pushed;
        }
        b.a = a;
    }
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
        auto& gulls = s.create("gulls").addComponent<PlainGulls>();
        std::vector<tw::Ref<tw::GameObject>> masts;
        addMasts(s, masts);
        for (const auto& m : masts)
            gulls.masts.push_back(m->transform().position());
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
