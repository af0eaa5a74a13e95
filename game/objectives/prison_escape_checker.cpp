/*
 * Loses the mission when a tagged escaper enters the trigger: gameOver is raised at once, and the
 * controller's own sequence follows through a delayed call to gameOver by name.
 */
#include "game/objectives/prison_escape_checker.h"

#include "engine/physics/collider.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {

constexpr float kGameOverDelaySeconds = 6.0f;

}  // namespace

void prisonEscapeChecker::start() {
    GameControler = findMissionController();
}

void prisonEscapeChecker::onTriggerEnter(Collider& other) {
    const GameObject& escaping = other.gameObject();
    if (!escaping.compareTag("run") && !escaping.compareTag("companion")) return;
    gameControler* c = GameControler.get();
    // Raising gameOver below makes this fail for the next escaper, so a group arriving together
    // schedules one popup.
    if (!missionUndecided(c)) return;
    // Tested first because the marker child is optional.
    if (transform().childCount() > 0) transform().child(0).gameObject().setActive(true);
    c->gameOver = true;
    c->lossCause = "prisoner escaped";
    c->hideControls();
    invoke("gameOver", kGameOverDelaySeconds);
}

void prisonEscapeChecker::gameOver() {
    if (GameControler) GameControler->gameOverFunc();
}

}  // namespace tw
