// The run of the game: the start-up that the engine needs once, the scene list, the front
// end's loop, the trace and the autopilot.
//
//   HeadlessFrontEnd headless;
//   return runGame(options, headless, std::cout);
#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "app/options.h"

namespace tw {

class FrontEnd;
class InputRecorder;
class Runtime;
class UrlOpener;

// What start-up creates once per run, before the first scene: the pointer system, the app
// identifier, the network state, the browser opener (the desktop's browser only where there
// is a desktop and a window; a recorder otherwise) and the game's rules for the combat kits.
// Returns the opener, for the trace to wrap.
std::shared_ptr<UrlOpener> startEngine(Runtime& runtime, const AppOptions& options,
                                       const FrontEnd& frontEnd);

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

// Runs the game with `frontEnd` until it quits, the front end closes, the time limit passes
// or, unattended, level 8's final popup shows; trace lines go to `out`, the last of them a
// summary (levels won and lost, kills, simulated time). The options must have passed parseOptions.
// What may watch a run from outside.
struct RunHooks {
    InputRecorder* recorder = nullptr;  // records every frame's input (open, not owned)
    // After each frame; returning false ends the run there (as the time limit would).
    std::function<bool(Runtime&)> afterFrame;
};

RunSummary runGame(const AppOptions& options, FrontEnd& frontEnd, std::ostream& out,
                   const RunHooks& hooks = {});

}  // namespace tw
