// A frame of the heaviest mission's fight in full play against the bare Bullet step and
// DetourCrowd update of the same world; the same fight with more soldiers (1, 4 and 16 times
// the level's, and 4 to 108); the autopilot's look at the screen; the headless game's speed
// in simulated seconds per wall second; and the cold start of the program to its first menu
// frame.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/screen_view.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "engine/pointer/pointer_system.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/core/stored_keys.h"
#include "game/mission/game_controler.h"
#include "game/mission/mission_outcome.h"
#include "game/objectives/prison_escape_checker.h"
#include "game/objectives/target_handler.h"
#include "game/scenes/actors.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/mission_parts.h"
#include "kits/shooter/health.h"

extern char** environ;

namespace {

constexpr float kFrame = 0.02f;
// The level with the most going on at once: guards and a knifeman on the navigation mesh,
// prisoners, bystanders, a ferry and the gunner's fight.
constexpr int kHeaviestLevel = 7;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench-mission";
    return def;
}

// --- The harbour fight of level 7, kept undecided while it is timed. Left alone the autopilot
// wins it about ten seconds into play, and the run goes on to level 8 and the menus; here
// nobody can fall or get away: the soldiers and the gunner take their hits on a billion
// points, a shot to the head counts as any other, the knifeman finds nobody to stab at the
// end of his walk and the prison gate lets the runaway through. Everything else plays as in
// the game: the autopilot moves and fires, the guards chase, walk up and shoot, the
// prisoners walk their yard, the ferry plies. The level has four soldiers in the fight when it
// starts (three guards in the yard and the knifeman); a fight with more has the others added
// to the yard in rows two metres apart, armed as the yard's guards, while the scene is built,
// so that they stand there when the navigation mesh is baked.
constexpr int kBuiltInGuards = 4;
// Frames timed per run: 60 s of play, well inside the level's 300 s.
constexpr int kFightFrames = 3000;
constexpr float kUnbeatable = 1e9f;
constexpr tw::scenes::EnemyArms kYardGuardArms{
    .hitPoints = 150, .range = 12.0f, .damage = 4.0f, .fireRate = 1.0f};

void addYardGuards(tw::Scene& scene, int guards) {
    const std::vector<tw::GameObject*>& roots = scene.named("Level7");
    if (roots.empty()) return;
    tw::scenes::MissionParts parts;
    parts.scene = &scene;
    for (int i = 0; i < guards - kBuiltInGuards; ++i) {
        const tw::Vec3 at{11.0f + 2.0f * static_cast<float>(i % 13), 4.5f,
                          1.0f + 2.0f * static_cast<float>(i / 13)};
        tw::GameObject& g = tw::scenes::troop(
            parts, *roots.front(), "yardGuard" + std::to_string(i + 1), at, true, kYardGuardArms);
        g.getComponent<tw::enemyShootingAI>()->maxFollowDistance = 70.0f;
    }
}

void keepUndecided(tw::Scene& scene) {
    std::vector<tw::Component*> ends;  // what would decide the fight
    for (const auto& object : scene.objects()) {
        if (object->compareTag("head")) object->setTag("Untagged");
        for (const auto& c : object->components()) {
            if (auto* health = dynamic_cast<tw::HealthBase*>(c.get()))
                health->maximum = kUnbeatable;
            if (dynamic_cast<tw::targetHandler*>(c.get()) ||
                dynamic_cast<tw::prisonEscapeChecker*>(c.get()))
                ends.push_back(c.get());
        }
    }
    for (tw::Component* c : ends)
        tw::destroy(*c);
}

// The game's scenes, the mission with `guards` soldiers in the harbour fight, kept undecided.
void addHarbourScenes(tw::SceneList& list, int guards) {
    const tw::scenes::GameSetup setup{.feedUrl = "http://127.0.0.1:9/feed"};
    list.add("main menu", [setup](tw::Scene& s) { tw::scenes::buildMainMenu(s, setup); });
    list.add("level selection", tw::scenes::buildLevelSelection);
    list.add("weapon selection", tw::scenes::buildWeaponSelection);
    list.add("mission", [setup, guards](tw::Scene& s) {
        tw::scenes::buildMission(s, setup);
        addYardGuards(s, guards);
        keepUndecided(s);
    });
}

// What a timed frame found wrong with the fight, or nullptr while it is on.
const char* fightEnded(tw::Runtime& rt, tw::MissionWatch& watch) {
    const tw::MissionOutcome now = watch.read(rt);
    if (!now.inMission || now.level != kHeaviestLevel) return "the level changed while timed";
    if (now.decided()) return "the fight was decided while timed";
    if (now.kills > 0) return "a soldier fell while timed";
    return nullptr;
}

// What the bare frame moves: every soldier's index in the crowd, the Bullet objects of the
// soldiers' colliders (each with its offset from the soldier's point on the mesh), and the
// gunner.
struct Fighters {
    struct Carried {
        btCollisionObject* object;
        int agent;
        btVector3 offset;
    };
    std::vector<int> soldiers;
    std::vector<Carried> carried;
    const tw::GameObject* gunner = nullptr;
    tw::Vec3 sentTo{std::nanf("")};  // where the soldiers were last sent
};

// The soldier a collider of `object` belongs to (the object or a parent with an agent).
const tw::NavMeshAgent* soldierOf(const tw::GameObject& object) {
    for (const tw::Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* a = t->gameObject().getComponent<tw::NavMeshAgent>())
            return a->gameObject().compareTag("Enemy") ? a : nullptr;
    }
    return nullptr;
}

// Takes the fight as it stands for the bare frame. The world's dynamic bodies (the ship, the
// gunner) are held where they are, awake, without gravity: the game keeps them there with the
// sea's buoyancy and the gunner's legs, which the bare frame does not run, and a bare step
// would let them fall and sleep.
Fighters fighters(tw::Runtime& rt) {
    Fighters f;
    auto& nav = rt.activeScene().system<tw::NavWorld>();
    const dtCrowdAgent* first = nav.crowd()->getAgent(0);
    const auto indexOf = [&](const tw::NavMeshAgent& a) {
        return static_cast<int>(nav.crowdAgent(a) - first);
    };
    for (const tw::NavMeshAgent* a : rt.findObjectsOfType<tw::NavMeshAgent>()) {
        if (a->gameObject().compareTag("Enemy") && nav.crowdAgent(*a))
            f.soldiers.push_back(indexOf(*a));
    }
    btDiscreteDynamicsWorld& world = rt.activeScene().system<tw::PhysicsWorld>().bullet();
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        btCollisionObject* o = world.getCollisionObjectArray()[i];
        const auto* proxy = static_cast<const tw::detail::ProxyInfo*>(o->getUserPointer());
        if (btRigidBody* body = btRigidBody::upcast(o); body && proxy && proxy->dynamic) {
            body->setGravity(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        const tw::NavMeshAgent* soldier =
            proxy && proxy->collider ? soldierOf(proxy->collider->gameObject()) : nullptr;
        if (!soldier || !nav.crowdAgent(*soldier)) continue;
        const float* at = nav.crowdAgent(*soldier)->npos;
        f.carried.push_back({o, indexOf(*soldier),
                             o->getWorldTransform().getOrigin() - btVector3(at[0], at[1], at[2])});
    }
    const std::vector<tw::GameObject*> players = rt.findWithTag("Player");
    f.gunner = players.empty() ? nullptr : players.front();
    return f;
}

// The bare work under a frame of the fight: one DetourCrowd update of the scene's crowd, every
// soldier's agent sent to where the gunner stands (as the brains send them, one nearest-point
// look-up for them all) and moving, the soldiers' colliders carried along, and one Bullet
// step of the scene's physics world.
// (Neither frame is inlined, so that a profile can be taken of the timed frames alone:
// valgrind --tool=callgrind --toggle-collect='*bareFrame*' or '*gameFrame*'.)
[[gnu::noinline]] void bareFrame(tw::Runtime& rt, Fighters& f) {
    dtCrowd& crowd = *rt.activeScene().system<tw::NavWorld>().crowd();
    btDiscreteDynamicsWorld& world = rt.activeScene().system<tw::PhysicsWorld>().bullet();
    if (f.gunner && f.gunner->transform().position() != f.sentTo) {
        // A new destination only when the gunner has moved, as an agent asks.
        f.sentTo = f.gunner->transform().position();
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        dtPolyRef ref = 0;
        float nearest[3];
        crowd.getNavMeshQuery()->findNearestPoly(&f.sentTo.x, extents, crowd.getFilter(0), &ref,
                                                 nearest);
        for (int i : f.soldiers)
            crowd.requestMoveTarget(i, ref, nearest);
    }
    crowd.update(kFrame, nullptr);
    for (const Fighters::Carried& c : f.carried) {
        const float* at = crowd.getAgent(c.agent)->npos;
        c.object->getWorldTransform().setOrigin(btVector3(at[0], at[1], at[2]) + c.offset);
        world.updateSingleAabb(c.object);
    }
    world.stepSimulation(kFrame, 1, kFrame);
}

[[gnu::noinline]] void gameFrame(tw::Runtime& rt) {
    rt.step(kFrame);
}

// Loads the harbour fight with `guards` soldiers and plays its opening seconds with the
// autopilot, so that the fight is on when the measured frames run; false without a mission.
bool startFight(tw::Runtime& rt, tw::Autopilot& pilot, int guards) {
    tw::setReachability(tw::Reachability::Unreachable);
    tw::screen::setSize(1280, 720);
    rt.system<tw::PointerSystem>();
    addHarbourScenes(rt.sceneList(), guards);
    rt.settings().setInt(tw::keys::kCurrentLevel, kHeaviestLevel);
    rt.loadScene(tw::scenes::kMissionScene);
    rt.run(2, kFrame);
    auto* controller = rt.findObjectOfType<tw::gameControler>();
    if (!controller) return false;
    controller->hidegamestory();
    for (int i = 0; i < 150; ++i) {
        pilot.beforeFrame(rt);
        rt.step(kFrame);
    }
    return true;
}

// Times one frame of the harbour fight with `guards` soldiers per iteration: `full` runs the
// game's frame (the autopilot's look at the screen before it is not counted), else the bare
// frame. Stops with an error when the fight ends or the level changes.
void timeFight(benchmark::State& state, int guards, bool full) {
    tw::Runtime rt(benchDef());
    tw::Autopilot pilot;
    if (!startFight(rt, pilot, guards)) {
        state.SkipWithError("no mission controller");
        return;
    }
    tw::MissionWatch watch;
    Fighters f = fighters(rt);
    for (auto _ : state) {
        if (const char* why = fightEnded(rt, watch)) {
            state.SkipWithError(why);
            return;
        }
        if (full) pilot.beforeFrame(rt);
        const auto t0 = std::chrono::steady_clock::now();
        if (full)
            gameFrame(rt);
        else
            bareFrame(rt, f);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    int onMesh = 0, moving = 0;
    auto& nav = rt.activeScene().system<tw::NavWorld>();
    for (const tw::NavMeshAgent* a : rt.findObjectsOfType<tw::NavMeshAgent>()) {
        const dtCrowdAgent* ag = nav.crowdAgent(*a);
        if (!ag || !a->gameObject().compareTag("Enemy")) continue;
        ++onMesh;
        moving += std::hypot(ag->vel[0], ag->vel[2]) > 0.1f;
    }
    int shooting = 0;
    for (const tw::enemyShootingAI* brain : rt.findObjectsOfType<tw::enemyShootingAI>())
        shooting += brain->band() == tw::enemyShootingAI::Band::Attack;
    // At the end of the timing: soldiers on the mesh, moving (over 0.1 m/s), in reach and firing.
    state.counters["soldiersOnMesh"] = onMesh;
    state.counters["soldiersMoving"] = moving;
    if (full) state.counters["soldiersFiring"] = shooting;  // the bare frame runs no brains
}

void BM_MissionFrame(benchmark::State& state) {
    timeFight(state, kBuiltInGuards, true);
}
BENCHMARK(BM_MissionFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightFrames);

void BM_MissionFrame_Baseline(benchmark::State& state) {
    timeFight(state, kBuiltInGuards, false);
}
BENCHMARK(BM_MissionFrame_Baseline)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightFrames);

// The same fight with 1, 4 and 16 times its soldiers: read against /1 (bench/run prints
// "ratio BM_EnemyScaling/16 over /1").
void BM_EnemyScaling(benchmark::State& state) {
    timeFight(state, kBuiltInGuards * static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_EnemyScaling)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightFrames / 3);

// The fight with 4 to 108 soldiers against its bare frame.
void BM_HarbourFight(benchmark::State& state) {
    timeFight(state, static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_HarbourFight)
    ->Arg(4)
    ->Arg(25)
    ->Arg(67)
    ->Arg(108)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightFrames / 3);

void BM_HarbourFight_Baseline(benchmark::State& state) {
    timeFight(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_HarbourFight_Baseline)
    ->Arg(4)
    ->Arg(25)
    ->Arg(67)
    ->Arg(108)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFightFrames / 3);

// Plays one frame of the undecided fight before a look; false (the case stopped with an error)
// when the fight has ended.
bool playOn(tw::Runtime& rt, tw::Autopilot& pilot, tw::MissionWatch& watch,
            benchmark::State& state) {
    if (const char* why = fightEnded(rt, watch)) {
        state.ResumeTiming();  // a stop with an error wants the timer running
        state.SkipWithError(why);
        return false;
    }
    pilot.beforeFrame(rt);
    rt.step(kFrame);
    return true;
}

// One look at the screen as the autopilot takes it (the interface's layout and what the main
// camera shows) in the undecided fight of the heaviest level, a frame played before each look so
// that the poses it reads are as fresh as in play; against the bare pass such a look cannot do
// without: every drawn renderer's world position projected by the camera, and every object
// under the interface's canvases visited once.
void BM_ScreenView(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::Autopilot pilot;
    startFight(rt, pilot, kBuiltInGuards);
    tw::MissionWatch watch;
    std::size_t seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!playOn(rt, pilot, watch, state)) return;
        state.ResumeTiming();
        const tw::ScreenView view = tw::lookAtScreen(rt);
        seen += view.things.size() + view.controls.size();
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ScreenView)->Unit(benchmark::kMicrosecond)->Iterations(kFightFrames);

void visitInterface(const tw::GameObject& object, std::size_t& visited) {
    if (!object.activeInHierarchy()) return;
    ++visited;
    for (const tw::Transform* child : object.transform().children())
        visitInterface(child->gameObject(), visited);
}

void BM_ScreenView_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::Autopilot pilot;
    startFight(rt, pilot, kBuiltInGuards);
    std::vector<tw::Ref<tw::GameObject>> canvases;  // the interface's roots
    for (tw::ui::Canvas* c : rt.findObjectsOfType<tw::ui::Canvas>()) {
        if (!c->gameObject().transform().parent()) canvases.emplace_back(c->gameObject());
    }
    tw::MissionWatch watch;
    std::size_t seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!playOn(rt, pilot, watch, state)) return;
        state.ResumeTiming();
        auto* render = rt.findSystem<tw::RenderSystem>();
        const tw::Camera* cam = render ? render->mainCamera() : nullptr;
        if (!cam) continue;
        const tw::Mat4 toClip = cam->projectionMatrix() * cam->viewMatrix();
        const auto project = [&](const tw::GameObject& g) {
            const tw::Vec4 clip = toClip * tw::Vec4(g.transform().position(), 1.0f);
            seen += clip.w > 0.0f && std::abs(clip.x) < clip.w && std::abs(clip.y) < clip.w;
        };
        for (const tw::MeshRenderer* m : render->meshRenderers())
            project(m->gameObject());
        for (const tw::LineRenderer* l : render->lineRenderers())
            project(l->gameObject());
        for (const tw::Ref<tw::GameObject>& c : canvases) {
            if (const tw::GameObject* g = c.get()) visitInterface(*g, seen);
        }
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ScreenView_Baseline)->Unit(benchmark::kMicrosecond)->Iterations(kFightFrames);

// Simulated seconds of the whole game (menus, then missions, played by the autopilot) per
// second of wall time, frames run back to back.
void BM_HeadlessSpeed(benchmark::State& state) {
    for (auto _ : state) {
        tw::Runtime rt(benchDef());
        tw::setReachability(tw::Reachability::Unreachable);
        tw::screen::setSize(1280, 720);
        rt.system<tw::PointerSystem>();
        tw::scenes::addGameScenes(rt.sceneList(), {.feedUrl = "http://127.0.0.1:9/feed"});
        rt.settings().deleteAll();
        rt.loadScene(tw::scenes::kMainMenuScene);
        tw::Autopilot pilot;
        const auto t0 = std::chrono::steady_clock::now();
        const int frames = 6000;  // two minutes of play
        for (int i = 0; i < frames; ++i) {
            pilot.beforeFrame(rt);
            rt.step(kFrame);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["sim_s_per_wall_s"] = frames * kFrame / wall;
    }
}
BENCHMARK(BM_HeadlessSpeed)->Unit(benchmark::kMillisecond)->Iterations(1);

// Launch to the main menu's first frame: `tidewatch --headless --max-seconds 0`, against
// launching a program that does nothing.
double spawnAndWait(const std::string& program, std::vector<std::string> args) {
    std::vector<char*> argv;
    args.insert(args.begin(), program);
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string tidewatchPath() {
    return (std::filesystem::path(TW_BINARY_DIR) / "bin" / "tidewatch").string();
}

void BM_ColdStart(benchmark::State& state) {
    const std::string folder = benchDef().dataFolder.string();
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        const double s = spawnAndWait(tidewatchPath(), {"--headless", "--offline", "--max-seconds",
                                                        "0", "--data-dir", folder});
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ColdStart_Baseline(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(spawnAndWait("/bin/true", {}));
}
BENCHMARK(BM_ColdStart_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
