// playerDeath: a water trigger for the on-foot player. When the player's body (a collider
// whose root object is tagged "Player" and named "myPlayer") enters, the water surface stops
// holding the player up, the third-person camera stops following, a splash shows where the
// player went in and, while the mission is undecided, the mission is lost with the game-over
// popup 4 seconds later. It fires once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class BoxCollider;

class playerDeath : public Behaviour {
public:
    // --- Configured by the scene.
    Ref<BoxCollider> waterCollider;  // the water surface, solid until the trigger fires
    Ref<GameObject> waterSplash;     // splash effect, inactive until used

    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool once = false;
    Ref<gameControler> GameControler;
};

}  // namespace tw
