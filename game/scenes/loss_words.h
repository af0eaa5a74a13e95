// LossWords: the line under the game-over popup's title, saying in a child's words what went
// wrong (the boat sunk, a fall into the sea, the guarded person hurt) and to try again, from
// the mission controller's loss cause. It writes the text on its own object each time the
// popup shows.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {
class gameControler;
}

namespace tw::scenes {

// The words for a loss cause (gameControler::lossCause); a cause without words of its own,
// or none, gets a plain "try again".
const char* lossWords(const char* cause);

class LossWords : public Behaviour {
public:
    Ref<gameControler> controller;  // none: the words stay as the scene made them

    void onEnable() override;
};

}  // namespace tw::scenes
