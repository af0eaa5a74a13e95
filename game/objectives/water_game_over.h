// waterGameOver: a water trigger for the player's vehicle. When a collider tagged
// "waterDetect" enters while the mission is undecided, the mission is lost: the camera starts
// drifting (its MoveAndRotate), the vehicle is untagged and sinks 10 units over 3 seconds, and
// the controller's game-over sequence runs 3 seconds later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class waterGameOver : public Behaviour {
public:
    // Calls the controller's gameOverFunc (the scheduled call "GameOver").
    void GameOver();

    void start() override;
    void onTriggerEnter(Collider& other) override;

    TW_NAMED_OPERATIONS(waterGameOver, {"GameOver", &waterGameOver::GameOver})

private:
    Ref<gameControler> GameControler;
};

}  // namespace tw
