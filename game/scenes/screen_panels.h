// The panels of the screen in front that a person notices when they open, for watchers
// outside the game (the program's trace): the mission's popups, story and gun message; the
// main menu's consent, second consent, quit and loading panels; the level selection's consent
// and loading panels; the weapon selection's locked-gun warnings; the more-games panel.
//
//   for (const Ref<GameObject>& panel : scenes::screenPanels(runtime))
//       if (panel && panel->activeSelf()) ...   // open
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tw {
class Runtime;
}

namespace tw::scenes {

// The panels of the loaded scene and of the run-wide objects, in that order and each once;
// a screen without one of them leaves it out. Call after a scene has loaded: the list holds
// what is there now (references that read as empty once their scene goes).
std::vector<Ref<GameObject>> screenPanels(Runtime& runtime);

}  // namespace tw::scenes
