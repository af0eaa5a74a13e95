#include "game/core/game_manager.h"

#include <cstdint>

#include "engine/core/runtime.h"

namespace tw {

GameManager& GameManager::Instance() {
    // One record per run of the game: a new Runtime is a new run, so tests that start the
    // game again see fresh defaults, as a player who restarts the app does.
    static std::unique_ptr<GameManager> instance;
    static std::uint64_t madeForRun = 0;
    const std::uint64_t run = Runtime::exists() ? Runtime::current().runId() : 0;
    if (!instance || madeForRun != run) {
        instance.reset(new GameManager());
        madeForRun = run;
    }
    return *instance;
}

}  // namespace tw
