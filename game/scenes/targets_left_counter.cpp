/*
 * Sets the text's visibility both ways on each enable, so a counter hidden for a course level
 * returns on a kill level.
 */
#include "game/scenes/targets_left_counter.h"

#include "engine/ui/text.h"
#include "game/core/level_table.h"
#include "game/mission/game_controler.h"

namespace tw::scenes {

void TargetsLeftCounter::onEnable() {
    const gameControler* c = controller.get();
    ui::Text* text = gameObject().getComponent<ui::Text>();
    if (!c || !text) return;
    text->setEnabled(!levelInfo(c->currentLevel()).course);
}

}  // namespace tw::scenes
