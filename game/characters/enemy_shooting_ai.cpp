/*
 * Drives one enemy from the distance to the player: each frame update() picks a band, then sets
 * the agent's speed and stop flag, the animator's flags and the turret to match. start() looks up
 * the parts once, and the code tests each before use, so an enemy without one of them still runs
 * the rest. The field hited links update() to a timed sequence: while it is set, resume() leaves
 * the agent's release to startAgainWalk(), which clears it.
 */
#include "game/characters/enemy_shooting_ai.h"

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_links.h"
#include "kits/shooter/health.h"
#include "kits/shooter/turret.h"

namespace tw {

void enemyShootingAI::start() {
    hited = false;
    enemyHealth = getComponent<Health>();
    shootingScript = getComponentInChildren<Turret>(true);
    agent = getComponent<NavMeshAgent>();
    anim = getComponent<Animator>();
    GameControler = findMissionController();
    if (GameObject* player = GameControler ? element(GameControler->playerShooter, 0) : nullptr)
        playerHealth = player->getComponent<CharacterHealth>();
}

// Tests run from far to near with strict comparisons, so a border value falls into the closer
// band: with a limit of 20, distance 20 gives Chase, 12 gives Approach and 7 gives Attack. The
// limit is tested first, so one set below 12 leaves no room for Chase.
enemyShootingAI::Band enemyShootingAI::bandFor(float distance) const {
    if (distance > maxFollowDistance) return Band::Far;
    if (distance > kChaseDistance) return Band::Chase;
    if (distance > kAttackDistance) return Band::Approach;
    return Band::Attack;
}

void enemyShootingAI::resume() {
    if (hited) {
        startSequence(startAgainWalk());
    } else if (agent) {
        agent->setIsStopped(false);
    }
}

void enemyShootingAI::setFlags(bool run, bool walk, bool shoot) {
    if (!anim) return;
    anim->setBool("run", run);
    anim->setBool("walk", walk);
    anim->setBool("shoot", shoot);
}

void enemyShootingAI::setTurret(bool on) {
    if (!shootingScript) return;
    shootingScript->setEnabled(on);
    shootingScript->fireSwitch = on;
}

void enemyShootingAI::update() {
    GameObject* player = GameControler ? element(GameControler->playerShooter, 0) : nullptr;
    if (!player) return;
    if (!playHasBegun(GameControler.get())) {
        // The story shows: the enemy stands where it was put, its gun silent.
        if (agent) agent->setIsStopped(true);
        setTurret(false);
        setFlags(false, false, false);
        // Without this, band() would go on reporting the band of an earlier frame.
        band_ = Band::Far;
        return;
    }
    const Vec3 target = player->transform().position();
    const Vec3 own = transform().position();
    // Set in every band, so an agent released from Far already heads for the player's current
    // place.
    if (agent) agent->setDestination(target);

    band_ = bandFor(glm::distance(own, target));
    switch (band_) {
        case Band::Far:
            if (agent) {
                agent->setIsStopped(true);
                agent->setSpeed(kRunSpeed);
            }
            setTurret(false);
            setFlags(false, false, false);
            break;
        case Band::Chase:
            resume();
            // Keeps a chase from ending at the scene's limit. With a limit of 20, a player seen at
            // 15 and then fleeing to 50 is still chased, because from the next frame only a
            // distance above 300 counts as Far.
            maxFollowDistance = kRaisedFollowDistance;
            if (agent) agent->setSpeed(kRunSpeed);
            setTurret(false);
            setFlags(true, false, false);
            break;
        case Band::Approach:
            resume();
            if (agent) agent->setSpeed(kWalkSpeed);
            setTurret(false);
            setFlags(false, true, false);
            break;
        case Band::Attack: {
            resume();
            // A missing health component counts as not alive, so the gun stays silent without
            // both.
            const bool bothAlive =
                playerHealth && playerHealth->alive() && enemyHealth && enemyHealth->alive();
            setFlags(false, false, true);
            if (shootingScript) shootingScript->setEnabled(bothAlive);
            // Faces the player without tilting.
            transform().lookAt(Vec3(target.x, own.y, target.z));
            if (shootingScript) shootingScript->fireSwitch = bothAlive;
            break;
        }
    }
}

Task enemyShootingAI::startAgainWalk() {
    co_await WaitSeconds{kRecoverySeconds};
    // Checked after the wait, so an enemy that dies during the half second is not released and
    // keeps hited set.
    if (enemyHealth && enemyHealth->current() > 0.0f) {
        if (agent) agent->setIsStopped(false);
        hited = false;
    }
}

}  // namespace tw
