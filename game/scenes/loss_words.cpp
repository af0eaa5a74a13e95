/*
 * Turns the controller's loss cause into a line for the player by looking it up in a fixed table.
 * LossWords does this whenever its object is enabled, so the cause must be set before the popup is
 * shown.
 */
#include "game/scenes/loss_words.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/mission/game_controler.h"

namespace tw::scenes {

namespace {

// cause is a string_view so that the lookup compares characters, not pointers; it must match the
// controller's spelling exactly.
struct CauseWords {
    std::string_view cause;
    const char* words;
};

// Each at most about forty letters, to sit on one line of the popup's card.
constexpr CauseWords kWords[] = {
    {"gunner shot", "You were hit too often. Try again!"},
    {"player killed", "You were hit too often. Try again!"},
    {"vehicle destroyed", "Your boat was sunk. Try again!"},
    {"boat in the sea", "Your boat went under. Try again!"},
    {"stranded on a sand bank", "Your boat got stuck on the sand. Try again!"},
    {"fell into the sea", "Splash! You fell into the sea. Try again!"},
    {"rider fell into the sea", "Splash! You fell into the sea. Try again!"},
    {"rider hit by a car", "A car hit you. Watch out and try again!"},
    {"rider crashed", "Crash! Ride round the bumps. Try again!"},
    {"protected person killed", "The one you guard was hurt. Try again!"},
    {"protected person knifed", "The one you guard was hurt. Try again!"},
    {"prisoner escaped", "A prisoner got away. Try again!"},
};

constexpr const char* kTryAgain = "Don't give up: try again!";

}  // namespace

const char* lossWords(const char* cause) {
    // Checked first, because a string_view cannot be compared with a null pointer.
    if (!cause) return kTryAgain;
    for (const CauseWords& w : kWords)
        if (w.cause == cause) return w.words;
    return kTryAgain;
}

void LossWords::onEnable() {
    const gameControler* c = controller.get();
    ui::Text* text = gameObject().getComponent<ui::Text>();
    // Without a controller or a text component the existing words stay.
    if (!c || !text) return;
    text->text = lossWords(c->lossCause);
}

}  // namespace tw::scenes
