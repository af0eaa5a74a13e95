/*
 * Carries one run from start-up to its end. The constructor prepares the runtime and asks for the
 * first scene, step() advances one frame and looks for a reason to end, and end() fills in the
 * summary, tells the trace and finishes the record. They share ended_: end() sets it, while step()
 * and stop() test it first, so calls made after the run is over change nothing.
 */
#include "app/game_session.h"

#include <optional>
#include <utility>

#include "app/autopilot.h"
#include "app/front_end.h"
#include "app/replay.h"
#include "engine/core/runtime.h"
#include "engine/platform/app_identity.h"
#include "engine/platform/browser.h"
#include "engine/platform/network.h"
#include "engine/platform/settings_store.h"
#include "engine/pointer/pointer_system.h"
#include "game/core/app_config.h"
#include "game/core/stored_keys.h"
#include "game/scenes/game_scenes.h"
#include "kits/ads/ads_sdk.h"

namespace tw {

namespace {

// What start-up creates once per run, before the first scene: the pointer system, the app
// identifier, the network state and the unattended adverts' closing.
void startEngine(Runtime& runtime, const AppOptions& options, const FrontEnd& frontEnd) {
    runtime.system<PointerSystem>();
    setAppIdentifier(config::kPackageName);
    setReachability(options.offline ? Reachability::Unreachable : Reachability::Reachable);
    if (frontEnd.unattended()) {
        // Nobody can close a full-screen advert: it closes by itself.
        AdsSdkDef ads;
        ads.autoCloseAfterSeconds = 3.0f;
        runtime.system<AdsSdk>().configure(ads);
    }
}

RuntimeDef runtimeDef(const AppOptions& options) {
    RuntimeDef def;
    def.seed = options.seed;
    def.dataFolder = options.dataDir;
    return def;
}

}  // namespace

// The other constructor runs to its end on the plain reference before the pointer is moved into
// ownedFrontEnd_. Moving the pointer does not move the front end itself, so frontEnd_ stays valid.
GameSession::GameSession(const AppOptions& options, std::unique_ptr<FrontEnd> frontEnd,
                         std::ostream& out, SessionHooks hooks)
    : GameSession(options, *frontEnd, out, std::move(hooks)) {
    ownedFrontEnd_ = std::move(frontEnd);
}

GameSession::GameSession(const AppOptions& options, FrontEnd& frontEnd, std::ostream& out,
                         SessionHooks hooks)
    : frontEnd_(frontEnd),
      options_(options),
      hooks_(std::move(hooks)),
      runtime_(std::make_unique<Runtime>(runtimeDef(options))),
      trace_(out, options.trace) {
    Runtime& runtime = *runtime_;
    // A limit given in the options wins. Without one, an unattended run gets
    // kDefaultHeadlessSeconds and an attended one gets -1, which step() takes as no limit.
    limit_ = options.maxSeconds.value_or(frontEnd.unattended() ? kDefaultHeadlessSeconds : -1);
    // The record starts from the store as the run found it.
    if (hooks_.recorder) hooks_.recorder->begin(runtime, options, frontEnd.unattended(), limit_);

    startEngine(runtime, options, frontEnd);
    trace_.attach(runtime, frontEnd.urlOpener());
    scenes::GameSetup setup;
    if (!options.feedUrl.empty()) setup.feedUrl = options.feedUrl;
    setup.gun = options.gun;
    scenes::addGameScenes(runtime.sceneList(), setup);
    frontEnd.install(runtime);
    // A player given in the hooks takes the controls, so no autopilot is made beside it.
    if (!hooks_.player && options.autopilot && frontEnd.unattended())
        pilot_ = std::make_unique<Autopilot>(options.autopilotMistakes, options.seed,
                                             options.autopilotReading);

    // Level 3, for example, stores 3 under kCurrentLevel before asking for the mission scene;
    // level 0 leaves the stored value alone and opens the main menu.
    if (options.level >= 1) {
        runtime.settings().setInt(keys::kCurrentLevel, options.level);
        runtime.loadScene(scenes::kMissionScene);
    } else {
        runtime.loadScene(scenes::kMainMenuScene);
    }
}

GameSession::~GameSession() {
    stop();
}

bool GameSession::step() {
    if (ended_) return false;
    Runtime& runtime = *runtime_;
    // A quit asked for before this call ends the run without pumping events or counting another
    // frame.
    if (runtime.quitRequested()) {
        end(Ending::Quit);
        return false;
    }
    if (!frontEnd_.pumpEvents(runtime)) {
        end(Ending::Quit);
        return false;
    }
    if (hooks_.player)
        hooks_.player(runtime);
    else if (pilot_)
        pilot_->beforeFrame(runtime);
    // Read once, so that the runtime and the recorder get the same duration for the frame.
    const float seconds = frontEnd_.frameSeconds();
    runtime.step(seconds);
    if (hooks_.recorder) hooks_.recorder->afterFrame(runtime, seconds);
    ++summary_.frames;
    scenes_.update(runtime);
    // The trace is handed both the scene watch and the outcome, so both are brought up to date
    // before it.
    mission_ = missionWatch_.read(runtime);
    trace_.afterFrame(runtime, scenes_, mission_);
    // Whether this frame ends the run is known before it is shown, so that the front end can
    // keep it (a screenshot asked for a later moment).
    std::optional<Ending> ending;
    // The first frame only loads the first scene; the limit counts from its first frame.
    if (limit_ >= 0 && summary_.frames > 1 && runtime.time().realtimeExact() >= limit_)
        ending = Ending::TimeLimit;
    else if (hooks_.afterFrame && !hooks_.afterFrame(*this))
        ending = Ending::TimeLimit;
    else if (options_.stopWhenDecided && mission_.decided())
        ending = Ending::Decided;
    else if (options_.untilFinalPopup && frontEnd_.unattended() && mission_.finalPopupShown)
        ending = Ending::Finished;
    else if (runtime.quitRequested())
        ending = Ending::Quit;
    // The chain above stops at its first match: on a frame that reaches the time limit
    // hooks_.afterFrame is not called, and a hook that returns false is reported as the time
    // limit.
    if (ending) frontEnd_.lastFrame(runtime, endingLine(*ending, runtime));
    frontEnd_.present(runtime);
    if (ending) end(*ending);
    return !ended_;
}

void GameSession::stop() {
    if (!ended_) end(Ending::Quit);
}

const char* GameSession::endingLine(Ending how, const Runtime& runtime) {
    // A requested quit overrides the reason passed in: a frame that reaches the time limit while
    // the game is quitting reads as "quit".
    if (how == Ending::Quit || runtime.quitRequested()) return "quit";
    switch (how) {
        case Ending::Finished:
            return "every level played: the final popup shows";
        case Ending::Decided:
            return "the mission is decided: stopped there";
        case Ending::TimeLimit:
        case Ending::Quit:
            break;
    }
    return "time limit reached";
}

void GameSession::end(Ending how) {
    ended_ = true;
    Runtime& runtime = *runtime_;
    // The flags can be set together: a run that ends as Finished in a frame where the game also
    // asked to quit has both quit and finished true.
    summary_.quit = how == Ending::Quit || runtime.quitRequested();
    summary_.finished = how == Ending::Finished;
    summary_.decided = how == Ending::Decided;
    summary_.simulatedSeconds = runtime.time().realtimeExact();
    if (hooks_.traceTheEnd) {
        trace_.line(endingLine(how, runtime));
        trace_.summary();
    }
    // Done even when traceTheEnd is false, so a failed write of the record still leaves a line in
    // the trace.
    if (hooks_.recorder && !hooks_.recorder->finish(summary_.quit, summary_.finished))
        trace_.line("the record could not be written");
    setUrlOpener(nullptr);
}

}  // namespace tw
