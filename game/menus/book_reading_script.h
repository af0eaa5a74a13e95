// BookReadingScript: sits on the mission's story panel. Each time the panel becomes active it
// picks the story of the stored level and types it into the mission controller's story text,
// one character every 0.05 s after a 0.1 s pause; hiding the panel stops the typing where it
// is. The typed characters are appended to what the text already holds.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace tw {

class gameControler;

class BookReadingScript : public Behaviour {
public:
    // Levels 1, 4, 7 type story 0; levels 2, 5, 8 story 1; every other level story 2.
    std::array<std::string, 3> story = {
        "Eliminate enemy troops landed\n on your battleship!",
        "Drive military boat let your \ngunner take care of enemies.",
        "Grab the machine gun and destroy enemy\nboats attacking your air carrier.",
    };
    Ref<gameControler> GameControler;  // found by type when the scene starts
    float waitTime1 = 0.1f;            // seconds before the first character
    float waitTime2 = 0.05f;           // seconds after each character
    float waitTime3 = 0.1f;            // seconds of the book button's sequence
    int i = 0;                         // the story being typed

    // The story index for a stored "currentLevel".
    static int storyFor(int level);

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // Types story[i] into GameControler's story text.
    Task AutoTypeLion1();
    // The book button: waits waitTime3 and changes nothing.
    void btnBook();
    Task AutoTypeLion2();

    TW_NAMED_OPERATIONS(BookReadingScript, {"btnBook", &BookReadingScript::btnBook})
};

}  // namespace tw
