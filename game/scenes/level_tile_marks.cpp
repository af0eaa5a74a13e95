#include "game/scenes/level_tile_marks.h"

#include "engine/core/game_object.h"
#include "game/core/progress.h"

namespace tw::scenes {

void LevelTileMarks::start() {
    if (GameObject* mark = wonMark.get()) mark->setActive(levelWon(level));
}

}  // namespace tw::scenes
