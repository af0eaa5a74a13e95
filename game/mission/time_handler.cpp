/*
 * Each frame borrows from the larger units when the hundredths are used up, takes off the frame's
 * time and redraws the text; the lowered GameManager switch is how the mission controller learns
 * that time is up.
 */
#include "game/mission/time_handler.h"

#include <charconv>
#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/core/game_manager.h"

namespace tw {

namespace {
// The shortest decimal form of a float: 9 reads "9", 1.5 reads "1.5".
std::string shortest(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
}  // namespace

void TimeHandler::start() {
    timer = getComponent<ui::TextMesh>();
}

void TimeHandler::update() {
    GameManager& gm = GameManager::Instance();
    if (!gm.b_IsTimeEnable) return;
    if (f_Miliseconds <= 0.0f) {
        // At 2:00 the borrow gives 1:59 plus 100 hundredths, which is the same amount of time.
        if (f_Seconds <= 0.0f) {
            f_Munites -= 1.0f;
            f_Seconds = 59.0f;
        } else {
            f_Seconds -= 1.0f;
        }
        f_Miliseconds = 100.0f;
    }
    f_Miliseconds -= time().deltaTime() * 100.0f;
    // Stops within the last hundredth of 0:00, before another frame could borrow and take the
    // minutes below 0.
    if (f_Munites < 1.0f && f_Miliseconds < 1.0f && f_Seconds < 1.0f) gm.b_IsTimeEnable = false;
    if (ui::TextMesh* t = timer.get()) t->text = shortest(f_Munites) + ":" + shortest(f_Seconds);
}

void startText::start() {
    if (ui::Text* t = startingText.get()) t->text = "Please Wait ... ";
}

}  // namespace tw
