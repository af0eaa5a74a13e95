// Navigation through the runtime's components against the bare Recast/Detour calls doing the
// same work.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/nav/nav_bake_cache.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"

namespace {

constexpr int kAgents = 50;
constexpr int kSteps = 600;
constexpr float kFrame = 1.0f / 60.0f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// Where the chased target is in frame `frame`: round a circle of 30 m, once a minute (a little
// slower than the agents).
tw::Vec3 targetAt(int frame) {
    const float a = static_cast<float>(frame) * kFrame * 2.0f * 3.14159265f / 60.0f;
    return {30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a)};
}

// Where agent i starts: a 10 x 5 block near the middle.
tw::Vec3 agentStart(int i) {
    return {static_cast<float>(i % 10) * 2.0f - 9.0f, 0.0f,
            static_cast<float>(i / 10) * 2.0f - 4.0f};
}

// A level of `width` x `depth` metres with its top at y = 0 and the given blocks on it, all
// under one surface.
tw::NavMeshSurface& buildLevel(tw::Scene& scene, tw::Vec3 size,
                               const std::vector<std::pair<tw::Vec3, tw::Vec3>>& blocks) {
    tw::GameObject& level = scene.create("level");
    auto& surface = level.addComponent<tw::NavMeshSurface>();
    tw::GameObject& deck =
        scene.create({.name = "deck", .parent = &level, .localPosition = {0, -0.5f, 0}});
    deck.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {size.x, 1.0f, size.z}});
    for (const auto& [at, extent] : blocks) {
        tw::GameObject& b = scene.create({.name = "block", .parent = &level, .localPosition = at});
        b.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = extent});
        b.addComponent<tw::NavMeshModifier>(tw::NavMeshModifierDef{.walkable = false});
    }
    return surface;
}

const std::vector<std::pair<tw::Vec3, tw::Vec3>> kFieldBlocks = {
    {{20, 1, 0}, {2, 2, 16}},  {{-20, 1, 0}, {2, 2, 16}}, {{0, 1, 20}, {16, 2, 2}},
    {{0, 1, -20}, {16, 2, 2}}, {{35, 1, 35}, {6, 2, 6}},  {{-35, 1, -35}, {6, 2, 6}},
};

// The ship deck: cabins, hatches and crates.
const std::vector<std::pair<tw::Vec3, tw::Vec3>> kDeckBlocks = {
    {{-22, 1.5f, 0}, {8, 3, 10}},        {{20, 1.5f, 0}, {6, 3, 8}},
    {{0, 0.5f, -5}, {4, 1, 3}},          {{0, 0.5f, 5}, {4, 1, 3}},
    {{-8, 0.6f, 7}, {1.2f, 1.2f, 1.2f}}, {{9, 0.6f, -7}, {1.2f, 1.2f, 1.2f}},
};

// Moves the target round its circle each frame.
class TargetMover : public tw::Behaviour {
public:
    void update() override { transform().setPosition(targetAt(++frame_)); }

private:
    int frame_ = 0;
};

// Sends its agent after the target each frame, as the enemies do.
class Chaser : public tw::Behaviour {
public:
    explicit Chaser(tw::GameObject& target) : target_(target) {}
    void start() override { agent_ = getComponent<tw::NavMeshAgent>(); }
    void update() override {
        if (target_ && agent_) agent_->setDestination(target_->transform().position());
    }

private:
    tw::Ref<tw::GameObject> target_;
    tw::Ref<tw::NavMeshAgent> agent_;
};

// 50 agents chasing a target round a 100 x 100 field, 600 frames of the runtime.
void BM_CrowdStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            tw::Runtime rt(benchDef());
            tw::Scene& scene = rt.activeScene();
            buildLevel(scene, {100, 1, 100}, kFieldBlocks);
            tw::GameObject& target = scene.create({.name = "target", .localPosition = targetAt(0)});
            target.addComponent<TargetMover>();
            for (int i = 0; i < kAgents; ++i) {
                tw::GameObject& g = scene.create({.name = "agent", .localPosition = agentStart(i)});
                g.addComponent<tw::NavMeshAgent>();
                g.addComponent<Chaser>(target);
            }
            rt.step(0.0f);  // starts: the surface bakes, the agents join
            state.ResumeTiming();
            for (int s = 0; s < kSteps; ++s)
                rt.step(kFrame);
            state.PauseTiming();
            float sum = 0.0f;
            for (auto* a : rt.findObjectsOfType<tw::NavMeshAgent>())
                sum += glm::distance(a->transform().position(), targetAt(kSteps));
            state.counters["metresFromTarget"] = sum / kAgents;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_CrowdStep)->Unit(benchmark::kMillisecond);

// The same agents in a bare dtCrowd on the same mesh, the target's polygon found once a frame.
void BM_CrowdStep_Baseline(benchmark::State& state) {
    tw::NavGeometry geometry;
    {
        tw::Runtime rt(benchDef());
        tw::NavMeshSurface& surface = buildLevel(rt.activeScene(), {100, 1, 100}, kFieldBlocks);
        tw::collectNavGeometry(surface.gameObject(), ~0u, geometry);
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            tw::BakedNavMesh baked = tw::bakeNavMesh(geometry, {});
            std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query(
                dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
            query->init(baked.mesh.get(), 2048);
            std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd(dtAllocCrowd(), dtFreeCrowd);
            crowd->init(64, 0.5f, baked.mesh.get());
            dtCrowdAgentParams p{};
            p.radius = 0.5f;
            p.height = 2.0f;
            p.maxAcceleration = 8.0f;
            p.maxSpeed = 3.5f;
            p.collisionQueryRange = p.radius * 12.0f;
            p.pathOptimizationRange = p.radius * 30.0f;
            p.separationWeight = 2.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                            DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                            DT_CROWD_SEPARATION;
            for (int i = 0; i < kAgents; ++i) {
                const tw::Vec3 at = agentStart(i);
                crowd->addAgent(&at.x, &p);
            }
            dtQueryFilter filter;
            const float extents[3] = {2.0f, 4.0f, 2.0f};
            state.ResumeTiming();
            for (int s = 0; s < kSteps; ++s) {
                const tw::Vec3 target = targetAt(s + 1);
                dtPolyRef ref = 0;
                float nearest[3];
                query->findNearestPoly(&target.x, extents, &filter, &ref, nearest);
                for (int i = 0; i < kAgents; ++i)
                    crowd->requestMoveTarget(i, ref, nearest);
                crowd->update(kFrame, nullptr);
            }
            state.PauseTiming();
            float sum = 0.0f;
            for (int i = 0; i < kAgents; ++i) {
                const float* at = crowd->getAgent(i)->npos;
                sum += glm::distance(tw::Vec3(at[0], at[1], at[2]), targetAt(kSteps));
            }
            state.counters["metresFromTarget"] = sum / kAgents;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_CrowdStep_Baseline)->Unit(benchmark::kMillisecond);

// Baking a 60 x 20 ship deck with cabins, hatches and crates: gathering the colliders, the
// Recast pipeline and handing the mesh to the scene's agents.
void BM_NavBake(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::NavMeshSurface& surface = buildLevel(rt.activeScene(), {60, 1, 20}, kDeckBlocks);
    tw::GameObject& mast = rt.activeScene().create(
        {.name = "mast", .parent = &surface.gameObject(), .localPosition = {-12, 4, 0}});
    mast.addComponent<tw::CapsuleCollider>(tw::CapsuleColliderDef{.radius = 0.4f, .height = 8});
    rt.step(0.0f);
    for (auto _ : state) {
        tw::clearNavBakeCache();  // a cold bake each time; BM_NavRebake measures the cached one
        benchmark::DoNotOptimize(surface.bake());
    }
    state.counters["polygons"] = surface.polygonCount();
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

// The Recast pipeline and Detour load alone, on the same triangles.
void BM_NavBake_Baseline(benchmark::State& state) {
    tw::NavGeometry geometry;
    {
        tw::Runtime rt(benchDef());
        tw::NavMeshSurface& surface = buildLevel(rt.activeScene(), {60, 1, 20}, kDeckBlocks);
        tw::GameObject& mast = rt.activeScene().create(
            {.name = "mast", .parent = &surface.gameObject(), .localPosition = {-12, 4, 0}});
        mast.addComponent<tw::CapsuleCollider>(tw::CapsuleColliderDef{.radius = 0.4f, .height = 8});
        tw::collectNavGeometry(surface.gameObject(), ~0u, geometry);
    }
    for (auto _ : state) {
        tw::BakedNavMesh baked = tw::bakeNavMesh(geometry, {});
        benchmark::DoNotOptimize(baked.mesh.get());
    }
}
BENCHMARK(BM_NavBake_Baseline)->Unit(benchmark::kMillisecond);

// The same deck baked again unchanged, as each load of a mission scene does: gathering the
// colliders and loading the kept bake. Baseline: the cold bake of the same triangles.
void BM_NavRebake(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::NavMeshSurface& surface = buildLevel(rt.activeScene(), {60, 1, 20}, kDeckBlocks);
    rt.step(0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.bake());
    state.counters["polygons"] = surface.polygonCount();
}
BENCHMARK(BM_NavRebake)->Unit(benchmark::kMillisecond);

void BM_NavRebake_Baseline(benchmark::State& state) {
    tw::NavGeometry geometry;
    {
        tw::Runtime rt(benchDef());
        tw::NavMeshSurface& surface = buildLevel(rt.activeScene(), {60, 1, 20}, kDeckBlocks);
        tw::collectNavGeometry(surface.gameObject(), ~0u, geometry);
    }
    for (auto _ : state) {
        tw::BakedNavMesh baked = tw::bakeNavMesh(geometry, {});
        benchmark::DoNotOptimize(baked.mesh.get());
    }
}
BENCHMARK(BM_NavRebake_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
