/*
 * Ends the mission when the tagged collider meets the water, then lets the camera drift and the
 * vehicle sink while the popup waits. Raising gameOver first closes the trigger to further
 * contacts during that wait.
 */
#include "game/objectives/water_game_over.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/mission/mission_links.h"
#include "kits/motion/move_and_rotate.h"

namespace tw {

namespace {

constexpr float kSinkUnits = 10.0f;
constexpr float kSinkSeconds = 3.0f;
constexpr float kGameOverDelaySeconds = 3.0f;

}  // namespace

void waterGameOver::start() {
    GameControler = findMissionController();
}

void waterGameOver::onTriggerEnter(Collider& other) {
    gameControler* c = GameControler.get();
    if (!other.gameObject().compareTag("waterDetect") || !missionUndecided(c)) return;
    c->gameOver = true;
    c->lossCause = "boat in the sea";
    c->hideControls();
    if (c->playerCam) {
        if (auto* drift = c->playerCam->getComponent<MoveAndRotate>()) drift->setEnabled(true);
    }
    if (GameObject* player = c->gamePlayer.get()) {
        // From here on, tag checks for its former tag no longer match the sinking vehicle.
        player->setTag("Untagged");
        // The target is worked out from the world height and applied as a local one.
        const float sinkTo = player->transform().position().y - kSinkUnits;
        // A vehicle at height 2 gets the target -8 and goes down at an even rate.
        Tween::moveTo(
            *player,
            {{"y", sinkTo}, {"time", kSinkSeconds}, {"islocal", true}, {"easetype", "linear"}});
    }
    // As long as the sinking takes, so the popup arrives when the vehicle has reached its depth.
    invoke("GameOver", kGameOverDelaySeconds);
}

void waterGameOver::GameOver() {
    if (GameControler) GameControler->gameOverFunc();
}

}  // namespace tw
