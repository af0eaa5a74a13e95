// What the mission components share: the look-up of the mission controller and of the scene's
// named sound objects, and the test every failure trigger makes before it ends a mission.
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

// The scene's mission controller (the first active one), or an empty reference.
Ref<gameControler> findMissionController();

// Plays the sound source on the active object called `objectName`; none: no sound.
void playNamedSound(std::string_view objectName);

// True while the mission is neither won nor lost: the only time a failure may end it. The
// first decided outcome stands, so a failure that comes after a win (or after another
// failure) must not raise gameOver again. A missing controller counts as decided.
bool missionUndecided(const gameControler* controller);

// True once the mission's play has begun (the story closed). Until then a mission component
// that could change how the mission goes (an enemy, a follower, a clock) waits. With no
// controller, true: outside a mission there is nothing to wait for.
bool playHasBegun(const gameControler* controller);

// The level being played: the stored "currentLevel" (1-based; 0 before the first Play).
int storedCurrentLevel();

}  // namespace tw
