#include "game/characters/enemy_ai.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/threat_bar_handler.h"
#include "game/core/game_manager.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {

constexpr float kCheckSeconds = 1.0f;
constexpr float kShortestWaitSeconds = 4.0f;
constexpr float kLongestWaitSeconds = 9.0f;

}  // namespace

void enemyAI::start() {
    stopLoopBool = false;
    killTarget = false;
    GameControler = findMissionController();
    agent = getComponent<NavMeshAgent>();
    anim = getComponent<Animator>();
    startSequence(checkAgentStopped());
}

Task enemyAI::checkAgentStopped() {
    // The once-a-second check counts from the start of play, not from the story.
    WaitUntil play{[this] { return playHasBegun(GameControler.get()); }};
    co_await play;
    for (;;) {
        co_await WaitSeconds{kCheckSeconds};
        if (agent && agent->isStopped() && killTarget) {
            Task kill = killSequence();
            co_await kill;
            co_return;
        }
        if (stopLoopBool) co_return;
    }
}

Task enemyAI::killSequence() {
    if (anim) anim->setBool("idle", true);
    stopLoopBool = true;
    co_await WaitSeconds{random().range(kShortestWaitSeconds, kLongestWaitSeconds)};
    gameControler* c = GameControler.get();
    // The knife comes only while the mission is undecided: after a win it must not raise
    // gameOver, which would stop the pending win and leave no popup.
    if (GameManager::Instance().targetDead || !getComponent<threatBarHandler>() ||
        !missionUndecided(c))
        co_return;
    c->hideControls();
    const std::vector<GameObject*> knives = runtime().findWithTag("knife");
    if (!knives.empty()) {
        if (auto* mesh = knives.front()->getComponent<MeshRenderer>()) mesh->setEnabled(true);
    }
    if (c->gamePlayer) c->gamePlayer->setActive(false);
    co_await WaitSeconds{1.5f};
    if (anim) anim->setBool("attack", true);
    co_await WaitSeconds{0.5f};
    co_await WaitSeconds{1.0f};
    if (!GameControler || !missionUndecided(c)) co_return;
    c->gameOver = true;
    c->lossCause = "protected person knifed";
    c->gameOverFunc();
}

}  // namespace tw
