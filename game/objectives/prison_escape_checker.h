// prisonEscapeChecker: a trigger on the prison's escape route. When an escaping prisoner
// (tagged "run") or the companion (tagged "companion") reaches it while the mission is
// undecided, its first child shows and the mission is lost, the game-over popup 6 seconds
// later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class prisonEscapeChecker : public Behaviour {
public:
    // Calls the controller's gameOverFunc (the scheduled call "gameOver").
    void gameOver();

    void start() override;
    void onTriggerEnter(Collider& other) override;

    TW_NAMED_OPERATIONS(prisonEscapeChecker, {"gameOver", &prisonEscapeChecker::gameOver})

private:
    Ref<gameControler> GameControler;
};

}  // namespace tw
