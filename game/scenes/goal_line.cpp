/*
 * Looks up the controller's level in the level table once, so a later change of level leaves the
 * text as written.
 */
#include "game/scenes/goal_line.h"

#include "engine/ui/text.h"
#include "game/core/level_table.h"
#include "game/mission/game_controler.h"

namespace tw::scenes {

void GoalLine::start() {
    const gameControler* c = controller.get();
    ui::Text* text = gameObject().getComponent<ui::Text>();
    if (!c || !text) return;
    text->text = levelInfo(c->currentLevel()).goal;
}

}  // namespace tw::scenes
