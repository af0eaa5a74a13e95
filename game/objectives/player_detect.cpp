/*
 * Judges each trigger contact of the player's vehicle by the tag of what it met and by the
 * vehicle's speed, then either schedules a reset or loses the mission. The latch `once` closes in
 * takeChance and is opened again by resetCharacter, so further contacts during the two-second wait
 * cost nothing. The count of chances lives in GameManager, not here, and start leaves it alone.
 * Both delayed steps are invoked by name, so the strings must match the header's list of named
 * operations.
 */
#include "game/objectives/player_detect.h"

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_manager.h"
#include "game/mission/mission_links.h"
#include "kits/vehicle/boat_camera.h"

namespace tw {

namespace {

constexpr float kCrashSpeed = 6.0f;  // units per second; only faster contacts crash
constexpr int kChances = 2;
constexpr float kResetDelaySeconds = 2.0f;
constexpr float kGameOverDelaySeconds = 4.0f;

}  // namespace

void playerDetect::start() {
    once = false;
    GameControler = findMissionController();
    if (GameControler && GameControler->gamePlayer)
        hoverBoardRig = GameControler->gamePlayer->getComponent<Rigidbody>();
}

bool playerDetect::takeChance() {
    GameManager& gm = GameManager::Instance();
    ++gm.GameChances;
    once = true;
    playNamedSound("ouch");
    // Counted up before the test: from 0 the first hit gives 1 and returns false, the second gives
    // 2 and returns true.
    return gm.GameChances >= kChances;
}

void playerDetect::loseMission(const char* cause) {
    // Raised now rather than with the popup, so that contacts during the four-second wait are
    // turned away by missionUndecided.
    GameControler->gameOver = true;
    GameControler->lossCause = cause;
    GameControler->hideControls();
    invoke("gameOver", kGameOverDelaySeconds);
}

void playerDetect::onTriggerEnter(Collider& other) {
    if (once || !missionUndecided(GameControler.get())) return;
    // Without a rigidbody the speed counts as 0, which leaves cars and water as the only hazards.
    const float speed = hoverBoardRig ? glm::length(hoverBoardRig->velocity()) : 0.0f;
    GameObject& hit = other.gameObject();
    const bool car = hit.compareTag("runningCar");
    const bool water = hit.compareTag("water");

    if (speed > kCrashSpeed && !car && !water) {
        if (hit.compareTag("Ground")) return;  // a fast landing is no crash
        if (takeChance()) {
            loseMission("rider crashed");
        } else {
            invoke("resetCharacter", kResetDelaySeconds);
        }
        return;
    }
    // Cars and water get past here at any speed, even with the vehicle at rest.
    if (!car && !water) return;  // a slow bump costs nothing
    if (takeChance()) {
        if (auto* animator = hit.getComponent<Animator>()) animator->setTrigger("death");
        loseMission(car ? "rider hit by a car" : "rider fell into the sea");
    } else if (car) {
        invoke("resetCharacter", kResetDelaySeconds);
    } else {
        // Water ends the ride at once, whatever chance is left.
        GameManager::Instance().addForceOnPlayer = false;
        if (GameControler->playerCam) {
            if (auto* follow = GameControler->playerCam->getComponent<BoatCamera>())
                follow->setEnabled(false);
        }
        loseMission("rider fell into the sea");
    }
}

void playerDetect::resetCharacter() {
    // Opened before the early return, so the latch does not stay shut when there is no rider to
    // move.
    once = false;
    if (!GameControler || !GameControler->gamePlayer) return;
    Transform& rider = GameControler->gamePlayer->transform();
    rider.setPosition(GameManager::Instance().hoverBoardRespawnPos + Vec3(0.0f, 1.0f, 0.0f));
    rider.setEulerAngles({0.0f, rider.eulerAngles().y, 0.0f});
}

void playerDetect::gameOver() {
    if (GameControler) GameControler->gameOverFunc();
}

}  // namespace tw
