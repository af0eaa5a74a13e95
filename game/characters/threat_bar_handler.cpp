/*
 * Moves a person's threat in fixed steps, up to a target drawn in start() or back down towards 0.
 * The flag check picks the direction: update() reads it every frame, and the changeCheckBool()
 * sequence flips it at random.
 */
#include "game/characters/threat_bar_handler.h"

#include "engine/core/runtime.h"
#include "game/core/game_manager.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {

constexpr float kDrawSeconds = 5.0f;
constexpr int kCalmDraw = 5;   // of 0..9: starts calming
constexpr int kClimbDraw = 6;  // of 0..9: stops calming

bool highThreat(const GameObject& person) {
    return person.compareTag("killer") || person.compareTag("run") || person.compareTag("bomber");
}

}  // namespace

float threatBarHandler::setEnemyThreat() const {
    return random().range(0.0f, GameManager::Instance().threatBarLimit);
}

void threatBarHandler::start() {
    threat = 0.0f;
    check = false;
    GameControler = findMissionController();
    // These people return before the sequence starts, so check stays false and their threat climbs
    // to its target without calming.
    if (highThreat(gameObject())) {
        setValue = random().range(kHighLow, kHighHigh);
        return;
    }
    setValue = setEnemyThreat();
    startSequence(changeCheckBool());
}

void threatBarHandler::update() {
    if (!playHasBegun(GameControler.get())) return;
    if (check) {
        // The test comes before the step, so threat can pass 0, or setValue when climbing, by up
        // to one step.
        if (threat > 0.0f) threat -= kStep;
    } else if (threat < setValue) {
        threat += kStep;
    }
}

Task threatBarHandler::changeCheckBool() {
    WaitUntil play{[this] { return playHasBegun(GameControler.get()); }};
    co_await play;
    // The two draws alternate, so each comes every 10 seconds with a 1 in 10 chance. A 5 drawn at
    // 5 seconds starts calming; a 6 at 10 seconds ends it, otherwise it lasts at least until 20.
    for (;;) {
        co_await WaitSeconds{kDrawSeconds};
        int rand = random().range(0, 10);
        if (rand == kCalmDraw) check = true;
        co_await WaitSeconds{kDrawSeconds};
        rand = random().range(0, 10);
        if (rand == kClimbDraw) check = false;
    }
}

}  // namespace tw
