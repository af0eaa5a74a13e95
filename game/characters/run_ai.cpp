/*
 * Renews the agent's destination on each physics step so that it tracks a moving target, using the
 * agent and controller that start() looked up.
 */
#include "game/characters/run_ai.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/mission/mission_links.h"

namespace tw {

void runAI::start() {
    check = false;
    agent = getComponent<NavMeshAgent>();
    GameControler = findMissionController();
}

void runAI::fixedUpdate() {
    if (!agent || !targetToFollew || !playHasBegun(GameControler.get())) return;
    agent->setDestination(targetToFollew->transform().position());
}

}  // namespace tw
