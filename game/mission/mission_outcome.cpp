#include "game/mission/mission_outcome.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/mission/game_controler.h"

namespace tw {

MissionOutcome MissionWatch::read(Runtime& runtime) {
    // The mission scene makes a new controller each time it loads (a reload leaves the index
    // as it was, and the old controller's reference reads as empty).
    if (!controller_ || runtime.activeSceneIndex() != scene_) {
        scene_ = runtime.activeSceneIndex();
        controller_ = runtime.findObjectOfType<gameControler>(true);
    }
    MissionOutcome now;
    const GameManager& gm = GameManager::Instance();
    now.kills = gm.runTargetDead;
    now.checkpoints = gm.checkPointCounter;
    const gameControler* c = controller_.get();
    if (!c) return now;
    now.inMission = true;
    now.level = c->currentLevel();
    if (now.level >= 1 && now.level <= static_cast<int>(c->levelTargets.size())) {
        const int target = c->levelTargets[static_cast<std::size_t>(now.level - 1)];
        if (target < kCourseKillTarget) now.killTarget = target;
    }
    now.inPlay = c->playGame;
    now.won = c->gameWin;
    now.lost = c->gameOver;
    now.timeUp = c->timeOver;
    now.lossCause = c->lossCause;
    if (c->popUps.size() > gameControler::kFinalWinPopup) {
        const GameObject* popup = c->popUps[gameControler::kFinalWinPopup].get();
        now.finalPopupShown = popup && popup->activeInHierarchy();
    }
    return now;
}

}  // namespace tw
