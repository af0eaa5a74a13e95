/*
 * Binds each scene name to its builder, in an order that must match SceneIndex.
 */
#include "game/scenes/game_scenes.h"

#include "engine/base/assert.h"

namespace tw::scenes {

void addGameScenes(SceneList& list, const GameSetup& setup) {
    TW_ASSERT(list.count() == 0, "the game's scenes go into an empty scene list");
    // The lambda copies setup, because the default argument is a temporary that dies with the
    // call.
    list.add("MainMenu", [setup](Scene& s) { buildMainMenu(s, setup); });
    list.add("LevelSelection", [](Scene& s) { buildLevelSelection(s); });
    list.add("WeaponSelection", [](Scene& s) { buildWeaponSelection(s); });
    list.add("Mission", [setup](Scene& s) { buildMission(s, setup); });
}

}  // namespace tw::scenes
