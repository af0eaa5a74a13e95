// The game's side of the combat kits' damage and death rules (see kits/weapons/combat_hooks.h),
// for the mission scene:
//
//   - whether a death counts at the level played (the level table's kill rule), and each
//     counted kill added to GameManager::runTargetDead, which the controller compares with
//     the level's target;
//   - a hit enemy widens its follow distance to 300 and, with a navigation agent, stands
//     still until its brain's recovery; a head shot plays the controller's headShotSound;
//   - a dead enemy's brain and IK stop, its agent stops and its destroySelf is switched on;
//   - the on-foot player's death raises GameManager::isPlayerDead and loses the mission
//     (game-over popup 4 seconds later); the death of the player's boat or gun loses it with
//     the controller's game-over wait. Either only while the mission is undecided, so that a
//     mission ends once.
//
// CombatRulesRegistration, a component of the mission scene, registers the rules when the
// scene starts and removes them when it goes.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"
#include "kits/weapons/combat_hooks.h"

namespace tw {

class missionCombatRules : public CombatHooks {
public:
    // Seconds from the on-foot player's death to the game-over popup.
    static constexpr float kGameOverDelaySeconds = 4.0f;

    // Answers for `controller`'s mission; with none, deaths still count by the stored level
    // and the mission is never won or lost here.
    explicit missionCombatRules(Ref<gameControler> controller)
        : controller_(std::move(controller)) {}

    bool killCounts(const GameObject& victim) const override;
    bool missionWon() const override;
    void addKill() override;
    void enemyHit(GameObject& enemy) override;
    void headShot(GameObject& enemy) override;
    void enemyDied(GameObject& enemy) override;
    void shooterPlayerDied(GameObject& player) override;
    void vehiclePlayerDied(GameObject& player) override;

private:
    Ref<gameControler> controller_;
};

// Registers missionCombatRules for the scene's mission controller when it wakes, and takes
// them away again when it goes (if they are still the registered ones).
class CombatRulesRegistration : public Behaviour {
public:
    void awake() override;
    void onDestroy() override;

    // The rules it registered (empty before it woke).
    const std::shared_ptr<missionCombatRules>& rules() const { return rules_; }

private:
    std::shared_ptr<missionCombatRules> rules_;
};

}  // namespace tw
