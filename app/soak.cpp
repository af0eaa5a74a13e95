#include "app/soak.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <random>

#include "app/autopilot.h"
#include "app/front_end.h"
#include "app/game_app.h"
#include "app/monkey.h"
#include "app/trace.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/browser.h"
#include "game/scenes/game_scenes.h"

namespace tw {

namespace {

// Simulated seconds a single mission may take, on average, before the soak calls itself stuck.
constexpr double kSecondsPerMission = 600.0;

// Tells each scene load, restarts of the same scene included: an object of the loaded scene
// serves as its marker and is gone once the scene is replaced.
class SceneLoadCounter {
public:
    // True when a scene was loaded since the last call.
    bool changed(Runtime& runtime) {
        if (marker_ && runtime.activeSceneIndex() == index_) return false;
        index_ = runtime.activeSceneIndex();
        marker_ = nullptr;
        for (const auto& o : runtime.activeScene().objects()) {
            if (o->activeSelf() && !o->isPendingDestroy()) {
                marker_ = *o;
                break;
            }
        }
        return marker_ != nullptr;
    }
    int index() const { return index_; }

private:
    Ref<GameObject> marker_;
    int index_ = -2;
};

}  // namespace

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

SoakReport runSoak(const AppOptions& options, std::ostream& out) {
    SoakReport report;
    std::mt19937 phases(options.seed);
    Monkey monkey(options.seed ^ 0x9e3779b9u);
    const double cap = kSecondsPerMission * options.soak;

    while (report.missions < options.soak && !report.stalled) {
        RuntimeDef def;
        def.seed = options.seed + static_cast<std::uint32_t>(report.restarts);
        def.dataFolder = options.dataDir;
        Runtime runtime(def);
        HeadlessFrontEnd frontEnd;
        Trace trace(out, options.trace);
        trace.attach(runtime, startEngine(runtime, options, frontEnd));
        scenes::GameSetup setup;
        if (!options.feedUrl.empty()) setup.feedUrl = options.feedUrl;
        scenes::addGameScenes(runtime.sceneList(), setup);
        frontEnd.install(runtime);
        Autopilot pilot;
        SceneLoadCounter loads;
        runtime.loadScene(scenes::kMainMenuScene);

        // The autopilot plays for a while, then the monkey for a shorter while, and so on.
        bool monkeyPlays = false;
        double phaseEnd = 0.0;
        const double startedAt = report.simulatedSeconds;
        while (!runtime.quitRequested() && report.missions < options.soak) {
            const double now = runtime.time().realtimeExact();
            if (now >= phaseEnd) {
                monkeyPlays = !monkeyPlays;
                if (monkeyPlays) {
                    pilot.letGo(runtime);
                } else {
                    monkey.letGo(runtime);
                }
                const double lo = monkeyPlays ? 1.0 : 3.0, hi = monkeyPlays ? 10.0 : 30.0;
                phaseEnd = now + std::uniform_real_distribution<double>(lo, hi)(phases);
            }
            if (monkeyPlays)
                monkey.beforeFrame(runtime);
            else
                pilot.beforeFrame(runtime);
            runtime.step(frontEnd.frameSeconds());
            trace.afterFrame(runtime);
            const int before = loads.index();
            if (loads.changed(runtime)) {
                ++report.sceneLoads;
                if (before == scenes::kMissionScene) ++report.missions;
                // Sampled on the main menu, so that each sample holds the same scene.
                for (int after : {10, 100, 1000}) {
                    if (report.sceneLoads < after || report.rssKiBAfter.count(after) ||
                        loads.index() != scenes::kMainMenuScene)
                        continue;
                    report.rssKiBAfter[after] = residentKiB();
                    out << "soak: main menu after " << after << " scene loads ("
                        << report.sceneLoads << "), resident " << report.rssKiBAfter[after]
                        << " KiB" << std::endl;
                }
            }
            report.simulatedSeconds = startedAt + runtime.time().realtimeExact();
            if (report.simulatedSeconds > cap) {
                report.stalled = true;
                break;
            }
        }
        // A mission the game quit from counts as played too.
        if (loads.index() == scenes::kMissionScene && runtime.quitRequested()) ++report.missions;
        report.gestures = monkey.gestures();
        setUrlOpener(nullptr);
        if (runtime.quitRequested() && report.missions < options.soak) ++report.restarts;
    }
    out << "soak: " << report.missions << " missions, " << report.sceneLoads << " scene loads, "
        << report.restarts << " restarts, " << report.gestures << " monkey gestures, "
        << static_cast<long long>(report.simulatedSeconds) << " simulated seconds"
        << (report.stalled ? ", stalled before the last mission" : "") << '\n';
    return report;
}

}  // namespace tw
