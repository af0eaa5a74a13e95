/*
 * On enable, the health bar's fill and the time left become fractions from which starsForWin gives
 * a count, which is then painted and recorded for the level. Both fractions start at 1, so a scene
 * without a health bar or a clock counts as full there.
 */
#include "game/scenes/win_stars.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/core/level_table.h"
#include "game/core/progress.h"
#include "game/hud/player_health_bar.h"
#include "game/mission/game_controler.h"
#include "game/mission/time_handler.h"

namespace tw::scenes {

void paintStars(const std::vector<Ref<ui::Image>>& stars, int lit) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // An empty reference is skipped but keeps its place: with lit = 2 and the first one empty,
        // only the second star turns gold.
        if (ui::Image* star = stars[i].get())
            star->color = static_cast<int>(i) < lit ? Color{1.0f, 1.0f, 1.0f, 1.0f}
                                                    : Color{0.25f, 0.25f, 0.3f, 0.6f};
    }
}

void WinStars::onEnable() {
    Runtime& rt = runtime();
    const gameControler* controller = rt.findObjectOfType<gameControler>();
    if (!controller) return;
    const int level = controller->currentLevel();
    // The health bar's fill is the health left, as the child saw it.
    float health = 1.0f;
    if (const PlayerHealthBar* bar = rt.findObjectOfType<PlayerHealthBar>()) {
        if (const auto* image = bar->gameObject().getComponent<ui::Image>())
            health = image->fillAmount();
    }
    float clockLeft = 1.0f;
    const float clock = levelInfo(level).seconds;
    // A level with no time limit keeps 1 and is never divided by zero. With 1 minute 30 left of
    // 180 seconds this gives 90 / 180 = 0.5.
    if (const TimeHandler* t = rt.findObjectOfType<TimeHandler>(); t && clock > 0.0f)
        clockLeft = std::clamp((t->f_Munites * 60.0f + t->f_Seconds) / clock, 0.0f, 1.0f);
    earned_ = starsForWin(health, clockLeft);
    paintStars(stars, earned_);
    recordStars(level, earned_);
}

}  // namespace tw::scenes
