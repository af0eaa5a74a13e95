// runAI: makes its character's navigation agent follow a scene object (a fleeing prisoner, a
// companion): every physics step the agent's destination becomes the object's position, from
// the moment play begins (the character stands while the story shows).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class NavMeshAgent;

class runAI : public Behaviour {
public:
    // --- Configured by the scene.
    Ref<GameObject> targetToFollew;  // what to follow; none: the agent keeps its destination

    void start() override;
    void fixedUpdate() override;

private:
    Ref<NavMeshAgent> agent;
    Ref<gameControler> GameControler;
    bool check = false;  // kept as the scenes know it; nothing reads it
};

}  // namespace tw
