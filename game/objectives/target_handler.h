// targetHandler: a person the player must protect. The first knife (a collider tagged
// "knife") to reach them plays "death" on their animator and loses the mission at once;
// later contacts, and any contact after the mission is won, change nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class targetHandler : public Behaviour {
public:
    // Raises the controller's gameOver and runs its gameOverFunc at once.
    void TargetKilledByKiller();

    void start() override;
    void onTriggerEnter(Collider& other) override;

    TW_NAMED_OPERATIONS(targetHandler,
                        {"TargetKilledByKiller", &targetHandler::TargetKilledByKiller})

private:
    Ref<gameControler> GameControler;
    // The person dies once: a second knife contact must not run the game over again.
    bool once = false;
};

}  // namespace tw
