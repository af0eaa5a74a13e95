// A frame of the heaviest mission in full play against the bare physics step and crowd
// update of the same world; the same fight with more guards on the harbour (4 to 108); the
// headless game's speed in simulated seconds per wall second; and the cold start of the
// program to its first menu frame.
#include <benchmark/benchmark.h>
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
#include "game/core/stored_keys.h"
#include "game/mission/game_controler.h"
#include "game/objectives/enemy_shooting_ai.h"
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

// Loads the mission on the heaviest level and plays its opening seconds with the autopilot,
// so that the fight is on when the measured frames run.
void startFight(tw::Runtime& rt, tw::Autopilot& pilot) {
    tw::setReachability(tw::Reachability::Unreachable);
    tw::screen::setSize(1280, 720);
    rt.system<tw::PointerSystem>();
    tw::scenes::addGameScenes(rt.sceneList(), {.feedUrl = "http://127.0.0.1:9/feed"});
    rt.settings().setInt(tw::keys::kCurrentLevel, kHeaviestLevel);
    rt.loadScene(tw::scenes::kMissionScene);
    rt.run(2, kFrame);
    if (auto* c = rt.findObjectOfType<tw::gameControler>()) c->hidegamestory();
    for (int i = 0; i < 150; ++i) {
        pilot.beforeFrame(rt);
        rt.step(kFrame);
    }
}

void BM_MissionFrame(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::Autopilot pilot;
    startFight(rt, pilot);
    for (auto _ : state) {
        pilot.beforeFrame(rt);
        rt.step(kFrame);
    }
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

void BM_MissionFrame_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::Autopilot pilot;
    startFight(rt, pilot);
    tw::Scene& scene = rt.activeScene();
    auto& physics = scene.system<tw::PhysicsWorld>();
    auto& nav = scene.system<tw::NavWorld>();
    for (auto _ : state) {
        physics.fixedStep(kFrame);
        nav.afterUpdate(kFrame);
    }
}
BENCHMARK(BM_MissionFrame_Baseline)->Unit(benchmark::kMicrosecond);

// --- The harbour fight of level 7 with more guards. The level has four soldiers in the fight
// when it starts (three guards in the yard and the knifeman); the others are added to the
// yard in rows two metres apart, armed as the yard's guards, while the scene is built, so
// that they stand there when the navigation mesh is baked. The gunner cannot die, so the fight
// goes on whatever the number. Each iteration loads the mission afresh, plays into the fight
// as startFight does, then times kFightFrames frames of the runtime (the autopilot's look at
// the screen before each frame is not counted).
constexpr int kBuiltInGuards = 4;
constexpr int kFightFrames = 100;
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
    for (const auto& object : scene.objects()) {
        if (auto* player = object->getComponent<tw::CharacterHealth>()) player->maximum = 1e9f;
    }
}

// The game's scenes, the mission with `guards` soldiers in the harbour fight.
void addHarbourScenes(tw::SceneList& list, int guards) {
    const tw::scenes::GameSetup setup{.feedUrl = "http://127.0.0.1:9/feed"};
    list.add("main menu", [setup](tw::Scene& s) { tw::scenes::buildMainMenu(s, setup); });
    list.add("level selection", tw::scenes::buildLevelSelection);
    list.add("weapon selection", tw::scenes::buildWeaponSelection);
    list.add("mission", [setup, guards](tw::Scene& s) {
        tw::scenes::buildMission(s, setup);
        addYardGuards(s, guards);
    });
}

// Loads the harbour fight afresh and plays into it; false when it is decided already.
bool startHarbourFight(tw::Runtime& rt, tw::Autopilot& pilot) {
    rt.loadScene(tw::scenes::kMissionScene);
    rt.run(2, kFrame);
    auto* c = rt.findObjectOfType<tw::gameControler>();
    if (!c) return false;
    c->hidegamestory();
    for (int i = 0; i < 150; ++i) {
        pilot.beforeFrame(rt);
        rt.step(kFrame);
    }
    return !c->gameOver && !c->gameWin;
}

// `frame` runs one measured frame; the counters say how many soldiers stood on the mesh.
template <class Frame>
void harbourFight(benchmark::State& state, Frame frame) {
    const int guards = static_cast<int>(state.range(0));
    tw::Runtime rt(benchDef());
    tw::setReachability(tw::Reachability::Unreachable);
    tw::screen::setSize(1280, 720);
    rt.system<tw::PointerSystem>();
    addHarbourScenes(rt.sceneList(), guards);
    rt.settings().setInt(tw::keys::kCurrentLevel, kHeaviestLevel);
    double onMesh = 0.0;
    for (auto _ : state) {
        tw::Autopilot pilot;
        if (!startHarbourFight(rt, pilot)) {
            state.SkipWithError("the fight was decided before it was measured");
            return;
        }
        double seconds = 0.0;
        for (int i = 0; i < kFightFrames; ++i) {
            pilot.beforeFrame(rt);
            const auto t0 = std::chrono::steady_clock::now();
            frame(rt);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        state.SetIterationTime(seconds / kFightFrames);
        int standing = 0;
        for (const tw::NavMeshAgent* a : rt.findObjectsOfType<tw::NavMeshAgent>())
            standing += a->isOnNavMesh() && a->gameObject().compareTag("Enemy");
        onMesh += standing;
    }
    state.counters["enemiesOnMesh"] = onMesh / static_cast<double>(state.iterations());
}

void BM_HarbourFight(benchmark::State& state) {
    harbourFight(state, [](tw::Runtime& rt) { rt.step(kFrame); });
}
BENCHMARK(BM_HarbourFight)
    ->Arg(4)
    ->Arg(25)
    ->Arg(67)
    ->Arg(108)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6);

// The bare physics step and crowd update of the same fight.
void BM_HarbourFight_Baseline(benchmark::State& state) {
    harbourFight(state, [](tw::Runtime& rt) {
        rt.activeScene().system<tw::PhysicsWorld>().fixedStep(kFrame);
        rt.activeScene().system<tw::NavWorld>().afterUpdate(kFrame);
    });
}
BENCHMARK(BM_HarbourFight_Baseline)
    ->Arg(4)
    ->Arg(25)
    ->Arg(67)
    ->Arg(108)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6);

// One look at the screen as the autopilot takes it (the interface's layout and what the main
// camera shows) in the fight of the heaviest level, a frame played before each look so that
// the poses it reads are as fresh as in play; against the bare pass such a look cannot do
// without: every drawn renderer's world position projected by the camera, and every object
// under the interface's canvases visited once.
void BM_ScreenView(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::Autopilot pilot;
    startFight(rt, pilot);
    std::size_t seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pilot.beforeFrame(rt);
        rt.step(kFrame);
        state.ResumeTiming();
        const tw::ScreenView view = tw::lookAtScreen(rt);
        seen += view.things.size() + view.controls.size();
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ScreenView)->Unit(benchmark::kMicrosecond);

void visitInterface(const tw::GameObject& object, std::size_t& visited) {
    if (!object.activeInHierarchy()) return;
    ++visited;
    for (const tw::Transform* child : object.transform().children())
        visitInterface(child->gameObject(), visited);
}

void BM_ScreenView_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    tw::Autopilot pilot;
    startFight(rt, pilot);
    std::vector<tw::Ref<tw::GameObject>> canvases;  // the interface's roots
    for (tw::ui::Canvas* c : rt.findObjectsOfType<tw::ui::Canvas>()) {
        if (!c->gameObject().transform().parent()) canvases.emplace_back(c->gameObject());
    }
    std::size_t seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pilot.beforeFrame(rt);
        rt.step(kFrame);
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
BENCHMARK(BM_ScreenView_Baseline)->Unit(benchmark::kMicrosecond);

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
