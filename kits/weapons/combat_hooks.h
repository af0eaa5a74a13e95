// CombatHooks: what the combat kits ask of the game when something is hit or dies. The kits
// carry the damage and death rules themselves (tags, head shots, once-per-death counting,
// animator triggers, turrets, map icons, the player's camera); the game answers for its own
// state and rules (whether a death counts at the level played, the kill count, the mission's
// outcome, its enemy brain) by deriving from CombatHooks and registering one instance for
// the run:
//
//   Combat::setHooks(std::make_shared<missionCombatRules>());
//
// Every hook has a do-nothing default, so a run without game rules still plays.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/system.h"

namespace tw {

class GameObject;

class CombatHooks {
public:
    virtual ~CombatHooks() = default;

    // --- Facts the rules read.
    // True when the death of `victim` counts as one kill for the mission: asked once per
    // death of a tank, and of a damage receiver whose object or root is tagged "Enemy". The
    // default counts none.
    virtual bool killCounts(const GameObject& /*victim*/) const { return false; }
    // True once the mission has been won; a won mission is not lost by the player's death.
    virtual bool missionWon() const { return false; }

    // --- The game's side of the rules.
    // One counted kill for the mission (a death that killCounts accepted, or the death of an
    // object tagged "Enemy" with a shooter-package health).
    virtual void addKill() {}
    // An object tagged "Enemy" took damage (also the hit that kills it): its brain widens
    // its follow distance and, with a navigation agent, stands still for a moment.
    virtual void enemyHit(GameObject& /*enemy*/) {}
    // A shot struck an enemy's collider tagged "head"; the enemy dies of it.
    virtual void headShot(GameObject& /*enemy*/) {}
    // An object tagged "Enemy" died: its brain, IK and navigation stop and its body is set to
    // vanish. The kits have already counted the kill, played "death", stopped its turrets and
    // removed its map icon.
    virtual void enemyDied(GameObject& /*enemy*/) {}
    // The on-foot player (a health tagged "Player") died while the mission was not won: the
    // mission is lost, its game-over popup 4 seconds later.
    virtual void shooterPlayerDied(GameObject& /*player*/) {}
    // A damage receiver tagged "Player" (the player's boat or gun) died while the mission was
    // not won: the mission is lost, the controls hide and the game-over wait starts. Its camera
    // has already been detached; the receiver's own death handling follows this call.
    virtual void vehiclePlayerDied(GameObject& /*player*/) {}
};

// The run's registered hooks, kept by the runtime so that every run starts without any.
class Combat final : public System {
public:
    explicit Combat(Runtime& /*runtime*/) {}

    // Registers the game's hooks for this run (nullptr: back to the do-nothing defaults).
    static void setHooks(std::shared_ptr<CombatHooks> hooks);
    // The registered hooks, or the do-nothing defaults; valid until the next setHooks.
    static CombatHooks& hooks();

private:
    std::shared_ptr<CombatHooks> hooks_;
};

}  // namespace tw
