#include "app/soak.h"

#include <unistd.h>

#include <fstream>
#include <limits>
#include <memory>
#include <random>

#include "app/autopilot.h"
#include "app/front_end.h"
#include "app/game_session.h"
#include "app/monkey.h"
#include "engine/core/runtime.h"
#include "game/scenes/game_scenes.h"

namespace tw {

namespace {

// Simulated seconds a single mission may take, on average, before the soak calls itself stuck.
constexpr double kSecondsPerMission = 600.0;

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
    // Each run starts on the main menu and plays on until the missions are done or the game
    // quits: no time limit, no stop at an outcome or at the final popup.
    AppOptions runOptions = options;
    runOptions.level = 0;
    runOptions.maxSeconds = std::numeric_limits<double>::infinity();
    runOptions.untilFinalPopup = false;
    runOptions.stopWhenDecided = false;

    while (report.missions < options.soak && !report.stalled) {
        runOptions.seed = options.seed + static_cast<std::uint32_t>(report.restarts);
        Autopilot pilot;
        // The autopilot plays for a while, then the monkey for a shorter while, and so on.
        bool monkeyPlays = false;
        double phaseEnd = 0.0;
        const double startedAt = report.simulatedSeconds;
        SessionHooks hooks;
        hooks.traceTheEnd = false;  // the soak's own lines tell how it went
        hooks.player = [&](Runtime& runtime) {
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
        };
        hooks.afterFrame = [&](GameSession& session) {
            const SceneWatch& loads = session.scenes();
            if (loads.loaded()) {
                ++report.sceneLoads;
                if (loads.previous() == scenes::kMissionScene) ++report.missions;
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
            report.simulatedSeconds = startedAt + session.runtime().time().realtimeExact();
            if (report.simulatedSeconds > cap) {
                report.stalled = true;
                return false;
            }
            return report.missions < options.soak;
        };
        GameSession session(runOptions, std::make_unique<HeadlessFrontEnd>(), out,
                            std::move(hooks));
        while (session.step()) {
        }
        const bool quit = session.runtime().quitRequested();
        // A mission the game quit from counts as played too.
        if (session.scenes().index() == scenes::kMissionScene && quit) ++report.missions;
        report.gestures = monkey.gestures();
        if (quit && report.missions < options.soak) ++report.restarts;
    }
    out << "soak: " << report.missions << " missions, " << report.sceneLoads << " scene loads, "
        << report.restarts << " restarts, " << report.gestures << " monkey gestures, "
        << static_cast<long long>(report.simulatedSeconds) << " simulated seconds"
        << (report.stalled ? ", stalled before the last mission" : "") << '\n';
    return report;
}

}  // namespace tw
