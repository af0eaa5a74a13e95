/*
 * Stateless helpers that query the scene, the controller's flags and the stored level afresh on
 * each call, so nothing here goes stale when a scene reloads.
 */
#include "game/mission/mission_links.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "game/core/game_constants.h"
#include "game/core/scene_helpers.h"

namespace tw {

Ref<gameControler> findMissionController() {
    return runtime().findObjectOfType<gameControler>();
}

void playNamedSound(std::string_view objectName) {
    if (AudioSource* source = findComponent<AudioSource>(objectName)) source->play();
}

bool missionUndecided(const gameControler* controller) {
    return controller && !controller->gameWin && !controller->gameOver && !controller->timeOver;
}

bool playHasBegun(const gameControler* controller) {
    // The null test comes first, and answers the opposite of missionUndecided.
    return !controller || controller->playGame;
}

int storedCurrentLevel() {
    return prefs::getInt(gameConstants::currentLevel);
}

}  // namespace tw
