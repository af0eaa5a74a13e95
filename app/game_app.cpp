/*
 * Steps a GameSession that borrows the caller's front end until step() returns false, then returns
 * its summary.
 */
#include "app/game_app.h"

#include <utility>

namespace tw {

RunSummary runGame(const AppOptions& options, FrontEnd& frontEnd, std::ostream& out,
                   SessionHooks hooks) {
    GameSession session(options, frontEnd, out, std::move(hooks));
    while (session.step()) {
    }
    return session.summary();
}

}  // namespace tw
