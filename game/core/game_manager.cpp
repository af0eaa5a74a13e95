/*
 * Looks the record up in the current runtime on each call.
 */
#include "game/core/game_manager.h"

#include "engine/core/runtime.h"

namespace tw {

GameManager& GameManager::Instance() {
    return runtime().system<GameManager>();
}

}  // namespace tw
