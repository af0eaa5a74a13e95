// A frame of the heaviest mission in full play against the bare physics step and crowd
// update of the same world; the headless game's speed in simulated seconds per wall second;
// and the cold start of the program to its first menu frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/autopilot.h"
#include "app/screen_view.h"
#include "engine/core/runtime.h"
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
#include "game/scenes/game_scenes.h"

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
