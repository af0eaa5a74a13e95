/*
 * Passes the first knife contact on to the controller as a lost mission, with no delay between the
 * hit and the game-over sequence.
 */
#include "game/objectives/target_handler.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/mission/mission_links.h"

namespace tw {

void targetHandler::start() {
    GameControler = findMissionController();
}

void targetHandler::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("knife") || once) return;
    if (!missionUndecided(GameControler.get())) return;
    once = true;
    if (auto* animator = getComponent<Animator>()) animator->setTrigger("death");
    TargetKilledByKiller();
}

// The knife and undecided checks belong to onTriggerEnter; a call by name gets only the controller
// test.
void targetHandler::TargetKilledByKiller() {
    if (!GameControler) return;
    GameControler->gameOver = true;
    GameControler->lossCause = "protected person killed";
    GameControler->gameOverFunc();
}

}  // namespace tw
