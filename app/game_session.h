// GameSession: one run of the game, one frame at a time. It owns the runtime with the game's
// scene list, the front end (or borrows one that outlives it), the trace, the player at the
// controls (the autopilot when nobody is there), the scene-change watch and the mission
// watch, and it decides when the run is over. step() runs one frame and returns, so a front
// end that cannot block (a browser calls the game once per animation frame) drives a session
// as well as a loop does:
//
//   GameSession session(options, std::make_unique<HeadlessFrontEnd>(), std::cout);
//   while (session.step()) {}                 // a loop that may block (runGame)
//
//   // in a browser, once per animation frame:
//   if (!session->step()) cancelTheAnimationLoop();
//
// A frame of step(), in order: the front end's events; the player's fingers for the frame;
// the runtime's frame; the input record; the scene and mission watches; the trace; the checks
// that end the run (the time limit, the caller's hook, the mission decided with
// --stop-when-decided, level 8's final popup for an unattended run, the game quitting); the
// front end shows the frame (told first when it is the last). A run also ends, before a
// frame, when the front end closes. step() itself never waits: whatever pacing there is
// belongs to the front end's present.
#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "app/options.h"
#include "app/scene_watch.h"
#include "app/trace.h"
#include "game/mission/mission_outcome.h"

namespace tw {

class Autopilot;
class FrontEnd;
class GameSession;
class InputRecorder;
class Runtime;

// What a finished run reports.
struct RunSummary {
    double simulatedSeconds = 0.0;
    long long frames = 0;
    bool quit = false;  // ended by the game or the player rather than by the time limit
    // Unattended, it ended where the whole flow ends: level 8's final popup showed.
    bool finished = false;
    // Ended by --stop-when-decided: the mission in play was won or lost.
    bool decided = false;
};

// What a caller may add to a session.
struct SessionHooks {
    InputRecorder* recorder = nullptr;  // records every frame's input (open, not owned)
    // Plays instead of the autopilot: called before each frame to set that frame's input
    // (the soak's mix of the autopilot and random gestures).
    std::function<void(Runtime&)> player;
    // After each frame, once the watches and the trace have seen it and before the front end
    // shows it; false ends the run there, as the time limit would.
    std::function<bool(GameSession&)> afterFrame;
    // False: the trace does not tell how the run ended nor its summary (for a caller that
    // reports the run its own way).
    bool traceTheEnd = true;
};

class GameSession {
public:
    // Starts a run: the runtime with the options' seed and data folder, the engine's start-up
    // (pointer, app identifier, network state), the trace over the front end's browser opener,
    // the scene list, the front end's install, the autopilot when the front end is
    // unattended and the options allow it, and the first scene's load (mission
    // `options.level`, or the main menu). No frame runs yet. The options must have passed
    // parseOptions; the output stream and the hooks' recorder outlive the session.
    GameSession(const AppOptions& options, std::unique_ptr<FrontEnd> frontEnd, std::ostream& out,
                SessionHooks hooks = {});
    // The same with a front end that the caller keeps and that outlives the session.
    GameSession(const AppOptions& options, FrontEnd& frontEnd, std::ostream& out,
                SessionHooks hooks = {});
    // A session still running is ended as stop() ends it.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs one frame (the order is in the comment at the top). False once the run is over:
    // the frame that ends it has told the trace and finished the record, and every later
    // call does nothing.
    bool step();
    // Ends a run that is still going, as the player closing the game would (summary().quit).
    void stop();
    bool running() const { return !ended_; }

    // How the run went; complete once running() is false.
    const RunSummary& summary() const { return summary_; }
    Runtime& runtime() { return *runtime_; }
    FrontEnd& frontEnd() { return frontEnd_; }
    const Trace& trace() const { return trace_; }
    // The scene loads and the mission's outcome as the last frame left them.
    const SceneWatch& scenes() const { return scenes_; }
    const MissionOutcome& mission() const { return mission_; }

private:
    enum class Ending { TimeLimit, Quit, Finished, Decided };
    // The trace's line for how the run ended (quitting is told before the rest).
    static const char* endingLine(Ending how, const Runtime& runtime);
    void end(Ending how);

    // Declared in the order they are made: the runtime goes before the front end that drew
    // it, and the trace (which unhooks itself from the runtime) before the runtime.
    std::unique_ptr<FrontEnd> ownedFrontEnd_;
    FrontEnd& frontEnd_;
    AppOptions options_;
    SessionHooks hooks_;
    std::unique_ptr<Runtime> runtime_;
    Trace trace_;
    std::unique_ptr<Autopilot> pilot_;
    SceneWatch scenes_;
    MissionWatch missionWatch_;
    MissionOutcome mission_;
    double limit_ = -1.0;  // simulated seconds; < 0: none
    RunSummary summary_;
    bool ended_ = false;
};

}  // namespace tw
