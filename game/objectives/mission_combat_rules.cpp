/*
 * Turns the hits and deaths reported through the combat hooks into changes on enemies, the kill
 * counter and the mission controller. CombatRulesRegistration looks up the controller when it
 * wakes and installs one shared rules object with Combat::setHooks, which then answers for that
 * mission. Enemy events touch only the components found on that enemy. The two player deaths share
 * one gate, missionUndecided, and raise gameOver behind it, so a second death finds the mission
 * already decided.
 */
#include "game/objectives/mission_combat_rules.h"

#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/characters/ik_control.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/mission/mission_links.h"
#include "game/objectives/destroy_self.h"

namespace tw {

bool missionCombatRules::killCounts(const GameObject& victim) const {
    return levelCountsKill(storedCurrentLevel(), victim);
}

bool missionCombatRules::missionWon() const {
    return controller_ && controller_->gameWin;
}

void missionCombatRules::addKill() {
    ++GameManager::Instance().runTargetDead;
}

void missionCombatRules::enemyHit(GameObject& enemy) {
    auto* brain = enemy.getComponent<enemyShootingAI>();
    if (brain) brain->maxFollowDistance = enemyShootingAI::kRaisedFollowDistance;
    if (auto* agent = enemy.getComponent<NavMeshAgent>()) {
        // Set only when there is an agent to stop, since the flag goes with the halt on the next
        // line; an enemy without one just gets the wider follow distance.
        if (brain) brain->hited = true;
        agent->setIsStopped(true);
    }
}

void missionCombatRules::headShot(GameObject& /*enemy*/) {
    if (!controller_) return;
    if (AudioSource* sound = controller_->headShotSound.get()) sound->play();
}

void missionCombatRules::enemyDied(GameObject& enemy) {
    if (auto* brain = enemy.getComponent<enemyShootingAI>()) brain->setEnabled(false);
    if (auto* body = enemy.getComponent<destroySelf>()) body->setEnabled(true);
    if (auto* ik = enemy.getComponent<IKControl>()) ik->setEnabled(false);
    if (auto* agent = enemy.getComponent<NavMeshAgent>()) agent->setIsStopped(true);
}

void missionCombatRules::shooterPlayerDied(GameObject& /*player*/) {
    // The controller's own death check reads this too; with gameOver raised below it stands
    // down, so the mission ends once.
    GameManager::Instance().isPlayerDead = true;
    gameControler* c = controller_.get();
    // The lines below use c with no null test of their own, so this check must also turn a missing
    // controller away.
    if (!missionUndecided(c)) return;
    c->gameOver = true;
    c->lossCause = "gunner shot";
    c->hideControls();
    // Scheduled on the controller, as the rules are a plain shared object and not a component of
    // the scene.
    c->invoke("gameOverFunc", kGameOverDelaySeconds);
}

void missionCombatRules::vehiclePlayerDied(GameObject& /*player*/) {
    gameControler* c = controller_.get();
    if (!missionUndecided(c)) return;  // lost already: its game-over wait is on its way
    c->gameOver = true;
    c->lossCause = "vehicle destroyed";
    c->hideControls();
    c->callGameOver2();
}

void CombatRulesRegistration::awake() {
    rules_ = std::make_shared<missionCombatRules>(findMissionController());
    Combat::setHooks(rules_);
}

void CombatRulesRegistration::onDestroy() {
    // Compares addresses, so that if another scene's rules have been installed meanwhile, this
    // one's teardown leaves them in place.
    if (rules_ && &Combat::hooks() == rules_.get()) Combat::setHooks(nullptr);
}

}  // namespace tw
