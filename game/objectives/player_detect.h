// playerDetect: the hazards of a riding mission, on the player's vehicle. The rider has two
// chances (GameManager::GameChances). A crash (any contact at more than 6 units a second,
// except ground, a running car or water) or a running car costs one: after the first the rider
// is put back above the last collected checkpoint 2 seconds later; the second loses the
// mission. Water loses the mission at once. Contacts are ignored while a hit is being handled
// and once the mission is decided.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class IKControl;
class Rigidbody;

class playerDetect : public Behaviour {
public:
    // Puts the rider back 1 unit above the last checkpoint, upright, heading kept (the
    // scheduled call "resetCharacter").
    void resetCharacter();
    // Calls the controller's gameOverFunc (the scheduled call "gameOver").
    void gameOver();

    void start() override;
    void onTriggerEnter(Collider& other) override;

    TW_NAMED_OPERATIONS(playerDetect, {"resetCharacter", &playerDetect::resetCharacter},
                        {"gameOver", &playerDetect::gameOver})

private:
    // Counts a hit; true when it was the last chance.
    bool takeChance();
    void loseMission(const char* cause);  // cause: see gameControler::lossCause

    Ref<gameControler> GameControler;
    Ref<Rigidbody> hoverBoardRig;
    // The rider's ragdoll switch would go through these; the game has no ragdoll, so nothing
    // assigns them.
    Ref<IKControl> myIkScript;
    Ref<GameObject> myPlayer;
    bool once = false;
};

}  // namespace tw
