/*
 * Types one story into the mission controller's text with a timed sequence that onEnable starts
 * and onDisable stops. The sequence reads i after its first wait, so onEnable sets i beforehand.
 */
#include "game/menus/book_reading_script.h"

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"
#include "game/core/level_table.h"
#include "game/mission/game_controler.h"

namespace tw {

int BookReadingScript::storyFor(int level) {
    return levelInfo(level).storyIndex;
}

void BookReadingScript::start() {
    GameControler = runtime().findObjectOfType<gameControler>();
}

void BookReadingScript::onEnable() {
    i = storyFor(prefs::getInt(gameConstants::currentLevel));
    startSequence(AutoTypeLion1());
}

void BookReadingScript::onDisable() {
    stopAllSequences();
}

Task BookReadingScript::AutoTypeLion1() {
    co_await WaitSeconds{waitTime1};
    // An index outside story ends the sequence with nothing typed.
    if (i < 0 || i >= static_cast<int>(story.size())) co_return;
    const std::string text = story[static_cast<std::size_t>(i)];
    for (char c : text) {
        // Fetched again after each wait, since the controller may have gone meanwhile; a character
        // that finds no text is dropped but still takes its time.
        gameControler* controller = GameControler.get();
        if (controller && controller->storyText) controller->storyText->text += c;
        co_await WaitSeconds{waitTime2};
    }
}

void BookReadingScript::btnBook() {
    startSequence(AutoTypeLion2());
}

Task BookReadingScript::AutoTypeLion2() {
    co_await WaitSeconds{waitTime3};
}

}  // namespace tw
