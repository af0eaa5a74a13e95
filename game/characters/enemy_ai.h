// enemyAI: an enemy's agent and animator with a check once a second. The animator's state
// hooks (statechecker2) switch it off while the enemy lies down and on when it runs.
//
// The kill sequence (the enemy walks up to the protected person and knifes them) runs only
// when killTarget is armed, and nothing in the game arms it; armKillTarget() does, for scenes
// and tests that want it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "game/mission/game_controler.h"

namespace tw {

class Animator;
class NavMeshAgent;

class enemyAI : public Behaviour {
public:
    // The check loop: once a second from the start of play; with killTarget armed and the
    // agent stopped it runs the kill sequence, otherwise it goes on until stopLoopBool is
    // raised. Disabling the component does not stop it.
    Task checkAgentStopped();
    // Arms (or disarms) the kill sequence.
    void armKillTarget(bool armed) { killTarget = armed; }
    bool loopStopped() const { return stopLoopBool; }

    void start() override;

private:
    Task killSequence();

    Ref<gameControler> GameControler;
    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    bool stopLoopBool = false;
    bool killTarget = false;
};

}  // namespace tw
