#include "app/game_app.h"

#include <memory>

#include "app/autopilot.h"
#include "app/front_end.h"
#include "app/replay.h"
#include "app/trace.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/app_identity.h"
#include "engine/platform/browser.h"
#include "engine/platform/network.h"
#include "engine/platform/settings_store.h"
#include "engine/pointer/pointer_system.h"
#include "game/core/app_config.h"
#include "game/core/stored_keys.h"
#include "game/mission/mission_outcome.h"
#include "game/scenes/game_scenes.h"
#include "kits/ads/ads_sdk.h"

namespace tw {

std::shared_ptr<UrlOpener> startEngine(Runtime& runtime, const AppOptions& options,
                                       const FrontEnd& frontEnd) {
    runtime.system<PointerSystem>();
    setAppIdentifier(config::kPackageName);
    setReachability(options.offline ? Reachability::Unreachable : Reachability::Reachable);
    if (frontEnd.unattended()) {
        // Nobody can close a full-screen advert: it closes by itself.
        AdsSdkDef ads;
        ads.autoCloseAfterSeconds = 3.0f;
        runtime.system<AdsSdk>().configure(ads);
    }
    if (!frontEnd.unattended() && hasDisplay() && options.replayFile.empty())
        return std::make_shared<DesktopUrlOpener>();
    return std::make_shared<RecordingUrlOpener>();
}

RunSummary runGame(const AppOptions& options, FrontEnd& frontEnd, std::ostream& out,
                   const RunHooks& hooks) {
    InputRecorder* recorder = hooks.recorder;
    RuntimeDef def;
    def.seed = options.seed;
    def.dataFolder = options.dataDir;
    Runtime runtime(def);
    double limit =
        options.maxSeconds.value_or(frontEnd.unattended() ? kDefaultHeadlessSeconds : -1);
    // The record starts from the store as the run found it.
    if (recorder) recorder->begin(runtime, options, frontEnd.unattended(), limit);

    Trace trace(out, options.trace);
    trace.attach(runtime, startEngine(runtime, options, frontEnd));
    scenes::GameSetup setup;
    if (!options.feedUrl.empty()) setup.feedUrl = options.feedUrl;
    scenes::addGameScenes(runtime.sceneList(), setup);
    frontEnd.install(runtime);
    std::unique_ptr<Autopilot> pilot;
    if (options.autopilot && frontEnd.unattended())
        pilot = std::make_unique<Autopilot>(options.autopilotMistakes, options.seed);

    if (options.level >= 1) {
        runtime.settings().setInt(keys::kCurrentLevel, options.level);
        runtime.loadScene(scenes::kMissionScene);
    } else {
        runtime.loadScene(scenes::kMainMenuScene);
    }

    RunSummary summary;
    MissionWatch mission;
    while (!runtime.quitRequested()) {
        if (!frontEnd.pumpEvents(runtime)) {
            summary.quit = true;
            break;
        }
        if (pilot) pilot->beforeFrame(runtime);
        const float seconds = frontEnd.frameSeconds();
        runtime.step(seconds);
        if (recorder) recorder->afterFrame(runtime, seconds);
        ++summary.frames;
        trace.afterFrame(runtime);
        frontEnd.present(runtime);
        // The first frame only loads the first scene; the limit counts from its first frame.
        if (limit >= 0 && summary.frames > 1 && runtime.time().realtimeExact() >= limit) break;
        if (hooks.afterFrame && !hooks.afterFrame(runtime)) break;
        const MissionOutcome now = mission.read(runtime);
        if (options.stopWhenDecided && now.decided()) {
            summary.decided = true;
            break;
        }
        if (options.untilFinalPopup && frontEnd.unattended() && now.finalPopupShown) {
            summary.finished = true;
            break;
        }
    }
    if (runtime.quitRequested()) summary.quit = true;
    summary.simulatedSeconds = runtime.time().realtimeExact();
    trace.line(summary.quit       ? "quit"
               : summary.finished ? "every level played: the final popup shows"
               : summary.decided  ? "the mission is decided: stopped there"
                                  : "time limit reached");
    trace.summary();
    if (recorder && !recorder->finish(summary.quit, summary.finished))
        trace.line("the record could not be written");
    setUrlOpener(nullptr);
    return summary;
}

}  // namespace tw
