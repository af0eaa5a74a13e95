/*
 * Moves the player along a course one checkpoint at a time. Progress lives in GameManager's
 * checkPointCounter, shared by the whole course, while once only stops a single checkpoint from
 * counting twice. Entering the trigger raises the counter, which then serves as the index of the
 * next child to reveal. The last checkpoint goes through finishCourse, which sets the win flags at
 * once and schedules the announcement and the win sequence by name.
 */
#include "game/objectives/count_points.h"

#include <iterator>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/core/scene_helpers.h"
#include "game/core/stored_keys.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {

constexpr float kAnnouncementDelaySeconds = 3.0f;
constexpr float kWinDelaySeconds = 10.0f;

// Stored announcement states: absent, armed, shown.
constexpr int kAnnouncementArmed = 1;
constexpr int kAnnouncementShown = 2;

}  // namespace

Transform* countPoints::group() const {
    return transform().parent();
}

// Without a parent the count is 0, and onTriggerEnter then counts nothing.
int countPoints::checkpointCount() const {
    const Transform* g = group();
    return g ? g->childCount() : 0;
}

void countPoints::showLeft(int left) const {
    if (!GameControler) return;
    if (ui::Text* text = GameControler->targetText.get()) text->text = std::to_string(left);
}

void countPoints::start() {
    once = false;
    GameControler = findMissionController();
    showLeft(checkpointCount() - GameManager::Instance().checkPointCounter);
}

// A checkpoint switched on again can be collected again.
void countPoints::onEnable() {
    once = false;
}

void countPoints::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || once) return;
    GameManager& gm = GameManager::Instance();
    Transform* course = group();
    const int count = checkpointCount();
    // Keeps collected within 1 to count below, so both child lookups stay in range.
    if (!course || gm.checkPointCounter >= count) return;

    playNamedSound("collectSound");
    // With 5 checkpoints and the counter at 1, collected becomes 2: the text shows 3, child(2) is
    // revealed and child(1) is hidden. This relies on the children standing in course order.
    const int collected = ++gm.checkPointCounter;
    showLeft(count - collected);
    gm.hoverBoardRespawnPos = transform().position();
    if (collected < count) course->child(collected).gameObject().setActive(true);
    if (collected == count) {
        gm.allCheckPoints = true;
        // Level numbers start at 1 and the list at 0. Without a controller finish is null, which
        // finishCourse accepts.
        GameObject* finish =
            GameControler ? element(GameControler->levelFinalPoints, storedCurrentLevel() - 1)
                          : nullptr;
        finishCourse(finish);
    }

    // The collected checkpoint leaves its marker behind in the world and goes.
    GameObject& collectedPoint = course->child(collected - 1).gameObject();
    // The marker must leave its parent before the checkpoint is hidden, or it would vanish with
    // it. Passing true keeps its place in the world.
    if (collectedPoint.transform().childCount() > 0) {
        Transform& marker = collectedPoint.transform().child(0);
        marker.gameObject().setActive(true);
        marker.setParent(nullptr, true);
    }
    collectedPoint.setActive(false);
    once = true;
}

void countPoints::finishCourse(GameObject* finish) {
    if (finish) {
        finish->setActive(true);
        finish->transform().setPosition(transform().position());
    }
    gameControler* c = GameControler.get();
    if (!c || c->gameOver || c->timeOver) return;  // lost first: the finish shows, no win
    c->starttime = false;
    playNamedSound("cheerSound");
    // Set now because gameWinFunc, called by levelComp later, refuses unless the mission is won.
    c->gameWin = true;
    c->hideControls();
    // The finish object travels with the player from now on.
    if (finish && c->gamePlayer) finish->transform().setParent(&c->gamePlayer->transform(), true);
    // Both belong to this component and still run once its checkpoint is hidden.
    invoke("playNewHeliAnim", kAnnouncementDelaySeconds);
    // The names must match those in TW_NAMED_OPERATIONS. The win sequence comes 7 seconds after
    // the announcement.
    invoke("levelComp", kWinDelaySeconds);
}

void countPoints::levelComp() {
    if (GameControler) GameControler->gameWinFunc();
}

// Arming only touches keys still at 0, so a shown one stays shown. If a level with announcement 1
// is finished first, its key goes 0, 1, 2 while the other waits at 1 for its own level; a replay
// finds 2 and returns.
void countPoints::playNewHeliAnim() {
    // Announcement i is kept under kAnnouncementKeys[i]; both are armed by any finished course.
    static constexpr const char* kAnnouncementKeys[] = {keys::kHover2, keys::kHover3};
    for (const char* key : kAnnouncementKeys) {
        if (prefs::getInt(key) == 0) prefs::setInt(key, kAnnouncementArmed);
    }
    const int announcement = levelInfo(storedCurrentLevel()).announcement;
    if (announcement < 0 || announcement >= static_cast<int>(std::size(kAnnouncementKeys))) return;
    const char* key = kAnnouncementKeys[announcement];
    if (prefs::getInt(key) != kAnnouncementArmed) return;
    prefs::setInt(key, kAnnouncementShown);  // once per installation
    if (GameControler) setComponentEnabled(element(GameControler->popupAnim, announcement), true);
}

}  // namespace tw
