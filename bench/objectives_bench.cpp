// A frame of 40 enemy soldiers chasing and shooting the gunner on a navigation mesh, with
// their brains, animators and IK, against the bare crowd update and ray casts it rests on
// (agents that stand alone spared the avoidance sampling in both).
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "game/characters/enemy_ai.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/characters/ik_control.h"
#include "game/characters/state_checkers.h"
#include "game/mission/game_controler.h"
#include "game/objectives/destroy_self.h"
#include "game/objectives/mission_combat_rules.h"
#include "kits/shooter/health.h"
#include "kits/shooter/turret.h"

namespace {

constexpr int kTroops = 40;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRing = 25.0f;  // metres from the middle where the troops start
// Reaches 40 m from the middle on each side, so the ring of 25 m starts well inside the floor.
constexpr float kYard = 80.0f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

tw::Vec3 troopStart(int i) {
    // 40 troops stand 9 degrees apart: troop 0 starts at (25, 0, 0) and troop 10, a quarter turn
    // on, at (0, 0, 25).
    const float a = static_cast<float>(i) * 2.0f * 3.14159265f / kTroops;
    return {kRing * std::cos(a), 0.0f, kRing * std::sin(a)};
}

// Where the gunner is in frame `frame`: round a circle of 8 m, once every 20 seconds.
tw::Vec3 gunnerAt(int frame) {
    // A full turn takes 1200 frames: frame 300 is 5 seconds in, a quarter turn, at (0, 0, 8). That
    // makes about 2.5 m/s, between the two speeds the baseline gives its agents.
    const float a = static_cast<float>(frame) * kFrame * 2.0f * 3.14159265f / 20.0f;
    return {8.0f * std::cos(a), 0.0f, 8.0f * std::sin(a)};
}

// Walks the gunner round its circle and keeps him alive.
class Walker : public tw::Behaviour {
public:
    void update() override {
        // Counts before placing, so the first update uses frame 1, as the baseline's step does.
        transform().setPosition(gunnerAt(++frame_));
        if (auto* h = getComponent<tw::CharacterHealth>()) h->restore();
    }

private:
    int frame_ = 0;
};

std::shared_ptr<const tw::AnimatorController> soldierController() {
    tw::AnimatorControllerBuilder b;
    for (const char* flag : {"run", "walk", "shoot", "idle", "attack"})
        b.addBool(flag);
    b.addTrigger("hit");
    b.addTrigger("death");
    tw::AnimatorNode idle = b.addState({.name = "idle", .length = 2.0f, .loop = true});
    tw::AnimatorNode run = b.addState({.name = "run", .length = 0.8f, .loop = true});
    tw::AnimatorNode walk = b.addState({.name = "walk", .length = 1.0f, .loop = true});
    tw::AnimatorNode shoot = b.addState({.name = "shoot", .length = 0.5f, .loop = true});
    tw::AnimatorNode dead = b.addState({.name = "death", .length = 1.5f});
    // The first element spells out std::pair because the loop's type is deduced from it; the bare
    // braces after it then convert to that type.
    for (auto [node, flag] : {std::pair{run, "run"}, {walk, "walk"}, {shoot, "shoot"}}) {
        // A raised flag enters its state from anywhere, and dropping it leads back to idle, so
        // going from run to walk needs no transition of its own.
        b.addTransition(tw::AnimatorNode::anyState(), node).whenBool(flag, true);
        b.addTransition(node, idle).whenBool(flag, false);
    }
    b.addTransition(tw::AnimatorNode::anyState(), dead).whenTrigger("death");
    b.addBehaviour<tw::statechecker3>(run);
    return b.build();
}

// The yard and the gunner; the mesh is baked when the scene starts.
tw::GameObject& buildYard(tw::Scene& s) {
    tw::GameObject& yard = s.create("yard");
    yard.addComponent<tw::NavMeshSurface>();
    // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0, the height where
    // troops and gunner stand. It has to be a child of the yard, since the baseline gathers its
    // geometry from that object; the gunner is created outside it.
    s.create({.name = "floor", .parent = &yard, .localPosition = {0, -0.5f, 0}})
        .addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {kYard, 1, kYard}});
    tw::GameObject& gunner = s.create({.name = "gunner", .tag = "Player"});
    gunner.addComponent<tw::CapsuleCollider>(tw::CapsuleColliderDef{.center = {0, 1, 0}});
    gunner.addComponent<tw::CharacterHealth>().maximum = 1e6f;
    gunner.addComponent<Walker>();
    return gunner;
}

// One soldier as the on-foot levels have them.
void addTroop(tw::Scene& s, int i, const std::shared_ptr<const tw::AnimatorController>& anim) {
    const std::string name = "troop" + std::to_string(i);
    tw::GameObject& e = s.create({.name = name, .tag = "Enemy", .localPosition = troopStart(i)});
    e.addComponent<tw::NavMeshAgent>();
    e.addComponent<tw::Animator>(tw::AnimatorDef{.controller = anim, .buildHumanoidRig = true});
    e.addComponent<tw::Health>();
    e.addComponent<tw::CapsuleCollider>(tw::CapsuleColliderDef{.center = {0, 1, 0}});
    // The muzzle height of 1.5 m and the range of 30 m below are repeated in the baseline's rays;
    // change them together or the two no longer compare.
    tw::GameObject& gun =
        s.create({.name = name + "-gun", .parent = &e, .localPosition = {0, 1.5f, 0.6f}});
    auto& turret = gun.addComponent<tw::Turret>();
    turret.weapon = {.name = "rifle", .damage = 1.0f, .fireRate = 2.0f, .range = 30.0f};
    auto& brain = e.addComponent<tw::enemyShootingAI>();
    // Troops and gunner start at most 25 + 8 = 33 m apart, so this distance doesn't cut the chase
    // short.
    brain.maxFollowDistance = 300.0f;
    e.addComponent<tw::enemyAI>();
    e.addComponent<tw::destroySelf>().setEnabled(false);
    // Hands on the rifle's grips.
    tw::GameObject& grip =
        s.create({.name = name + "-grip", .parent = &gun, .localPosition = {0.1f, -0.1f, 0.2f}});
    tw::GameObject& stock =
        s.create({.name = name + "-stock", .parent = &gun, .localPosition = {-0.1f, -0.1f, -0.2f}});
    auto& ik = e.addComponent<tw::IKControl>();
    // Despite the field's name, this is the soldier himself, not the gunner.
    ik.player = e;
    ik.ikActive = true;
    ik.IKPoints.rightHand = grip;
    ik.IKPoints.leftHand = stock;
}

void buildBattle(tw::Runtime& rt) {
    rt.sceneList().add("mission", [](tw::Scene& s) {
        // The gunner is built first because the controller's list of shooters needs him.
        tw::GameObject& gunner = buildYard(s);
        tw::GameObject& host = s.create("controller");
        host.addComponent<tw::gameControler>().playerShooter = {gunner};
        host.addComponent<tw::CombatRulesRegistration>();
        const auto anim = soldierController();
        for (int i = 0; i < kTroops; ++i)
            addTroop(s, i, anim);
    });
    rt.loadScene(0);
    rt.run(240, kFrame);  // closed in: some chase, some walk up, most shoot
}

// Agents that stand with no target, and that nobody moving comes near, have no velocity to
// choose: they are spared the crowd's avoidance sampling, as the game's agents are, by a plain
// pass over every pair.
void skipStanders(dtCrowd& crowd) {
    for (int i = 0; i < kTroops; ++i) {
        const dtCrowdAgent& a = *crowd.getAgent(i);
        bool still = a.targetState == DT_CROWDAGENT_TARGET_NONE && a.vel[0] == 0.0f &&
                     a.vel[2] == 0.0f && a.dvel[0] == 0.0f && a.dvel[2] == 0.0f;
        const float range = a.params.collisionQueryRange + 1.0f;
        for (int j = 0; still && j < kTroops; ++j) {
            const dtCrowdAgent& o = *crowd.getAgent(j);
            const float dx = o.npos[0] - a.npos[0], dz = o.npos[2] - a.npos[2];
            still = j == i || (o.vel[0] == 0.0f && o.vel[2] == 0.0f) ||
                    dx * dx + dz * dz > range * range;
        }
        dtCrowdAgentParams p = a.params;
        p.updateFlags = still ? p.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE
                              : p.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE;
        if (p.updateFlags != a.params.updateFlags) crowd.updateAgentParameters(i, &p);
    }
}

// How many of `crowd`'s agents skip the avoidance sampling now.
int sparedSampling(dtCrowd& crowd) {
    int spared = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* a = crowd.getAgent(i);
        spared += a->active && !(a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    return spared;
}

void BM_EnemyFrame(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    buildBattle(rt);
    for (auto _ : state)
        rt.step(kFrame);
    int shooting = 0;
    for (auto* brain : rt.findObjectsOfType<tw::enemyShootingAI>())
        shooting += brain->band() == tw::enemyShootingAI::Band::Attack ? 1 : 0;
    state.counters["attacking"] = shooting;
    state.counters["spared"] = sparedSampling(*rt.activeScene().system<tw::NavWorld>().crowd());
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMicrosecond);

// The bare work under it: one DetourCrowd update of the same 40 agents on the same mesh,
// chasing the gunner at the brain's speeds, those that stand spared the avoidance sampling as
// in the game, and one ray cast for each of them. (The counter "spared" says how many were
// spared in the last frame, in both cases.)
void BM_EnemyFrame_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    rt.sceneList().add("yard", [](tw::Scene& s) { buildYard(s); });
    rt.loadScene(0);
    rt.run(2, kFrame);
    tw::NavGeometry geometry;
    tw::collectNavGeometry(*rt.find("yard"), ~0u, geometry);
    tw::BakedNavMesh baked = tw::bakeNavMesh(geometry, {});
    std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query(dtAllocNavMeshQuery(),
                                                                         dtFreeNavMeshQuery);
    query->init(baked.mesh.get(), 2048);
    std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(64, 0.5f, baked.mesh.get());
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.0f;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    for (int i = 0; i < kTroops; ++i) {
        const tw::Vec3 at = troopStart(i);
        crowd->addAgent(&at.x, &p);
    }
    dtQueryFilter filter;
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    int frame = 0;
    const auto step = [&] {
        const tw::Vec3 target = gunnerAt(++frame);
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&target.x, extents, &filter, &ref, nearest);
        for (int i = 0; i < kTroops; ++i) {
            // The brain's speeds: running from afar, walking within 12 m.
            const float* at = crowd->getAgent(i)->npos;
            const float speed =
                glm::distance(tw::Vec3(at[0], at[1], at[2]), target) > 12.0f ? 3.0f : 1.5f;
            if (crowd->getAgent(i)->params.maxSpeed != speed) {
                dtCrowdAgentParams changed = crowd->getAgent(i)->params;
                changed.maxSpeed = speed;
                crowd->updateAgentParameters(i, &changed);
            }
            crowd->requestMoveTarget(i, ref, nearest);
        }
        skipStanders(*crowd);
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < kTroops; ++i) {
            const float* at = crowd->getAgent(i)->npos;
            const tw::Vec3 from(at[0], at[1] + 1.5f, at[2]);
            benchmark::DoNotOptimize(
                tw::Physics::raycast(from, target + tw::Vec3(0, 1, 0) - from, 30.0f));
        }
    };
    for (int i = 0; i < 240; ++i)
        step();
    for (auto _ : state)
        step();
    state.counters["spared"] = sparedSampling(*crowd);
}
BENCHMARK(BM_EnemyFrame_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
