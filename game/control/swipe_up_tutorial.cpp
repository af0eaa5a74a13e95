/*
 * Connects a stored progress value to a trigger volume: start arms it, and entry acts only while
 * it still reads 1.
 */
#include "game/control/swipe_up_tutorial.h"

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_constants.h"
#include "game/mission/game_controler.h"

namespace tw {

namespace {
constexpr int kTutorialArmed = 1;
}

void swipeUpTutorial::start() {
    GameControler = runtime().findObjectOfType<gameControler>();
    // Other stored values are kept, so a 2 from an earlier run leaves the tutorial unarmed.
    if (prefs::getInt(keys::kSwipeUp) == 0) prefs::setInt(keys::kSwipeUp, kTutorialArmed);
}

void swipeUpTutorial::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (prefs::getInt(keys::kSwipeUp) != kTutorialArmed) return;
    if (!GameControler || !GameControler->gamePlayer) return;
    if (auto* body = GameControler->gamePlayer->getComponent<Rigidbody>())
        body->setIsKinematic(true);
}

}  // namespace tw
