// The run of the game for a front end that may block: a GameSession (game_session.h) stepped
// in a loop until the run is over.
//
//   HeadlessFrontEnd headless;
//   const RunSummary summary = runGame(options, headless, std::cout);
#pragma once

#include <ostream>

#include "app/game_session.h"
#include "app/options.h"

namespace tw {

class FrontEnd;

// Runs the game with `frontEnd` until it quits, the front end closes, the time limit passes
// or, unattended, level 8's final popup shows; trace lines go to `out`, the last of them a
// summary (levels won and lost, kills, simulated time). The options must have passed
// parseOptions; the front end outlives the call.
RunSummary runGame(const AppOptions& options, FrontEnd& frontEnd, std::ostream& out,
                   SessionHooks hooks = {});

}  // namespace tw
