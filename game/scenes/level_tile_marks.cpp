/*
 * Sets a level tile's ribbon and stars once, from stored progress.
 */
#include "game/scenes/level_tile_marks.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/core/progress.h"
#include "game/scenes/win_stars.h"

namespace tw::scenes {

void LevelTileMarks::start() {
    if (GameObject* mark = wonMark.get()) mark->setActive(levelWon(level));
    const int best = bestStars(level);
    // All the stars appear together after a win; paintStars then tells them apart.
    for (const Ref<ui::Image>& star : stars) {
        if (ui::Image* image = star.get()) image->gameObject().setActive(best > 0);
    }
    paintStars(stars, best);
}

}  // namespace tw::scenes
