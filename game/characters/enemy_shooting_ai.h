// enemyShootingAI: the brain of an enemy soldier on foot. Every frame it sends the enemy's
// navigation agent towards the on-foot player (the controller's playerShooter entry 0) and,
// by the distance d to the player, plays one of four bands:
//
//   far       d > maxFollowDistance        agent stopped, idle, speed 3
//   chase     12 < d <= maxFollowDistance  runs at speed 3; maxFollowDistance becomes 300
//   approach  7 < d <= 12                  walks at speed 1.5
//   attack    d <= 7                       "shoot", faces the player, turret fires while the
//                                          player and the enemy are both alive
//
// The closer band wins at a border. An enemy that has been hit (hited, set by the game's
// combat rules) stands still until half a second after its next frame in a moving band.
// Until play begins the enemy stands idle where it was put, its gun silent.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "game/mission/game_controler.h"

namespace tw {

class Animator;
class CharacterHealth;
class Health;
class NavMeshAgent;
class Turret;

class enemyShootingAI : public Behaviour {
public:
    // --- Configured by the scene.
    // World units: beyond this the enemy stands idle; raised to 300 once it chases or is hit.
    float maxFollowDistance = 20.0f;

    // --- Run-time state, set by the combat rules.
    bool hited = false;  // hit: stands still until the recovery sequence releases it

    // The distance bands, in the order they are tested.
    enum class Band : int { Far = 0, Chase = 1, Approach = 2, Attack = 3 };
    static constexpr float kChaseDistance = 12.0f;  // beyond: chase
    static constexpr float kAttackDistance = 7.0f;  // within: attack
    static constexpr float kRaisedFollowDistance = 300.0f;
    static constexpr float kRunSpeed = 3.0f;
    static constexpr float kWalkSpeed = 1.5f;
    static constexpr float kRecoverySeconds = 0.5f;

    // The band for a player `distance` units away.
    Band bandFor(float distance) const;
    // The recovery sequence: 0.5 seconds later, a living enemy moves again.
    Task startAgainWalk();
    // The band of the latest frame.
    Band band() const { return band_; }

    void start() override;
    void update() override;

private:
    // Chase, approach and attack: a hit enemy waits for its recovery, another moves on.
    void resume();
    void setFlags(bool run, bool walk, bool shoot);
    void setTurret(bool on);

    Ref<NavMeshAgent> agent;
    Ref<gameControler> GameControler;
    Ref<Animator> anim;
    Ref<Turret> shootingScript;
    Ref<CharacterHealth> playerHealth;
    Ref<Health> enemyHealth;
    Band band_ = Band::Far;
};

}  // namespace tw
