/*
 * Plays the tag hints as two rounds of scale tweens. update waits for both flags and level 1,
 * starts the growing, and drops firsttimetag; the finished tweens then call hidetags by name on
 * this object, which starts the shrinking.
 */
#include "game/objectives/tag_scrript.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {

constexpr int kHints = 8;

// The hint objects "tag1" .. "tag8" that are in the scene.
template <class Fn>
void forEachHint(Fn&& fn) {
    for (int i = 1; i <= kHints; ++i) {
        // A hint absent from the scene is skipped, so a level may hold fewer than eight.
        if (GameObject* hint = runtime().find("tag" + std::to_string(i))) fn(*hint);
    }
}

}  // namespace

void tagScrript::update() {
    GameManager& gm = GameManager::Instance();
    if (!gm.firsttimetag || !gm.showtag || storedCurrentLevel() != 1) return;
    forEachHint([this](GameObject& hint) {
        // Counted from this frame, a hint grows from 0.5 to 1.5 seconds, stays until 5.5 and is
        // gone at 6.5.
        Tween::scaleTo(hint, {{"x", 1.0f},
                              {"y", 1.0f},
                              {"z", 1.0f},
                              {"time", 1.0f},
                              {"delay", 0.5f},
                              {"easetype", "linear"},
                              {"oncomplete", "hidetags"},
                              {"oncompletetarget", &gameObject()}});
    });
    // Without this the tweens would be started anew every frame.
    gm.firsttimetag = false;  // once per run of the game
}

void tagScrript::hidetags() {
    forEachHint([](GameObject& hint) {
        Tween::scaleTo(hint, {{"x", 0.0f},
                              {"y", 0.0f},
                              {"z", 0.0f},
                              {"time", 1.0f},
                              {"delay", 4.0f},
                              {"easetype", "linear"}});
    });
}

}  // namespace tw
