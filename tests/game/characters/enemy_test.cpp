// The enemy's brain over real navigation, animators, turrets and the combat kits' damage
// handling, with the game's combat rules registered by the mission scene.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/enemy_ai.h"
#include "game/characters/next_enemy.h"
#include "game/characters/run_ai.h"
#include "game/characters/threat_bar_handler.h"
#include "kits/minimap/mini_map.h"
#include "tests/game/characters/enemy_fixture.h"

namespace tw::test {
namespace {

using Band = enemyShootingAI::Band;

class EnemyBrainTest : public EnemyTest {
protected:
    EnemyBrainTest() {
        // This only hands over a builder. The soldier is made when a mission's scene is built, so
        // `enemy` is empty until a test has started one.
        yard([this](Scene& s) { enemy = soldier(s, "soldier", {0, 0, -20}); });
    }
    Ref<enemyShootingAI> enemy;
};

TEST_F(EnemyBrainTest, DistanceBandsAndTheirBordersGiveTheirRows) {
    struct Case {
        float follow, distance;
        Band band;
        bool run, walk, shoot, stopped;
        float speed, followAfter;
    };
    // The columns follow Case: follow distance and distance, then the expected band, the three
    // animator flags, whether the agent is stopped, its speed and the follow distance afterwards.
    // Borders belong to the closer band: exactly 7 is Attack and 7.01 still Approach, exactly 12
    // is Approach. A chase raises the follow distance to 300.
    const Case cases[] = {
        {20, 25, Band::Far, false, false, false, true, 3.0f, 20},
        {20, 15, Band::Chase, true, false, false, false, 3.0f, 300},
        {20, 12, Band::Approach, false, true, false, false, 1.5f, 20},  // the closer band wins
        {20, 7.01f, Band::Approach, false, true, false, false, 1.5f, 20},
        {20, 7, Band::Attack, false, false, true, false, 1.5f, 20},
        // A follow distance within the chase band: the enemy never runs.
        {10, 11, Band::Far, false, false, false, true, 3.0f, 10},
        {10, 10, Band::Approach, false, true, false, false, 1.5f, 10},
        {10, 8, Band::Approach, false, true, false, false, 1.5f, 10},
    };
    startMission(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.follow) + " / " + std::to_string(c.distance));
        // All rows share one mission, so what an earlier row changed is set again here: the chase
        // row leaves 300 behind. With the speed preset to 1.5, a 3.0 in the table shows that the
        // brain raised it.
        enemy->maxFollowDistance = c.follow;
        agentOf(*enemy).setSpeed(1.5f);
        // Measured from where the enemy stands now, as it may have moved during the rows before.
        apart(*enemy, c.distance);
        frames(1);
        EXPECT_EQ(enemy->band(), c.band);
        EXPECT_EQ(flag(*enemy, "run"), c.run);
        EXPECT_EQ(flag(*enemy, "walk"), c.walk);
        EXPECT_EQ(flag(*enemy, "shoot"), c.shoot);
        EXPECT_EQ(agentOf(*enemy).isStopped(), c.stopped);
        EXPECT_FLOAT_EQ(agentOf(*enemy).speed(), c.speed);
        EXPECT_FLOAT_EQ(enemy->maxFollowDistance, c.followAfter);
    }
}

TEST_F(EnemyBrainTest, AnEnemyThatChasedOnceKeepsChasingFromFarAway) {
    startMission(1);
    apart(*enemy, 15);
    frames(1);
    EXPECT_EQ(enemy->band(), Band::Chase);
    // 250 m is far beyond the first follow distance of 20, but within the 300 that the chase has
    // set.
    apart(*enemy, 250);
    frames(1);
    EXPECT_EQ(enemy->band(), Band::Chase);
    EXPECT_TRUE(flag(*enemy, "run"));
}

TEST_F(EnemyBrainTest, ChasingOnTheMeshBringsTheEnemyToAttackAndFire) {
    startMission(1);
    // The gunner is 15 m away, so the enemy has 8 m to cover before the attack band at 7 m. Even
    // at 1.5 m/s that takes about 5.3 s, which leaves time to fire within the 8.
    m.gunner->transform().setPosition({0, 0, -5});
    seconds(8.0f);
    EXPECT_EQ(enemy->band(), Band::Attack);
    EXPECT_TRUE(turretOf(*enemy).enabled());
    EXPECT_TRUE(turretOf(*enemy).fireSwitch);
    EXPECT_GT(turretOf(*enemy).shotsFired(), 0);
    EXPECT_LT(gunnerHealth->current(), gunnerHealth->maximum);
}

TEST_F(EnemyBrainTest, WithTheGunnerDeadTheEnemyFacesHimButHoldsFire) {
    startMission(1);
    m.gunner->transform().setPosition({3, 0, -20});  // 3 m to the right
    // Only the firing depends on the gunner being alive: the band and the shoot flag below stay as
    // they would be against a living one.
    gunnerHealth->setCurrent(0.0f);
    seconds(0.5f);
    EXPECT_EQ(enemy->band(), Band::Attack);
    EXPECT_TRUE(flag(*enemy, "shoot"));
    EXPECT_FALSE(turretOf(*enemy).enabled());
    EXPECT_FALSE(turretOf(*enemy).fireSwitch);
    const Vec3 toGunner = m.gunner->transform().position() - enemy->transform().position();
    const Vec3 facing = enemy->transform().forward();
    // The height is dropped so that only the turn is compared. A dot product above 0.99 means
    // within about 8 degrees.
    EXPECT_GT(glm::dot(glm::normalize(Vec3(toGunner.x, 0, toGunner.z)), facing), 0.99f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);  // upright
}

TEST_F(EnemyBrainTest, AHitEnemyStandsHalfASecondThenMovesOn) {
    startMission(1);
    // At 10 m the enemy is approaching: its agent moves and its follow distance is still 20. The
    // stop and the 300 checked below therefore come from the hit.
    m.gunner->transform().setPosition({0, 0, -10});
    seconds(0.5f);
    enemy->getComponent<Health>()->damage(5.0f);
    EXPECT_TRUE(enemy->hited);
    EXPECT_TRUE(agentOf(*enemy).isStopped());
    EXPECT_FLOAT_EQ(enemy->maxFollowDistance, 300.0f);
    // The two waits bracket the half second: still stopped at 0.4 s, moving again by 0.6 s.
    seconds(0.4f);
    EXPECT_TRUE(agentOf(*enemy).isStopped());
    seconds(0.2f);
    EXPECT_FALSE(enemy->hited);
    EXPECT_FALSE(agentOf(*enemy).isStopped());
}

TEST_F(EnemyBrainTest, AKillingHitLeavesTheBodyStoppedCountsOnceAndRemovesIt) {
    startMission(1);
    m.gunner->transform().setPosition({0, 0, -10});
    seconds(0.5f);
    Health& health = *enemy->getComponent<Health>();
    // More than the 30 points of health, so one hit kills. The second call must leave the count of
    // dead targets at 1.
    health.damage(100.0f);
    health.damage(100.0f);  // a dead enemy is not killed again
    EXPECT_EQ(gm().runTargetDead, 1);
    // Death swaps the components over within the damage call itself, before another frame: brain
    // and IK go off, and the component that removes the body goes on.
    EXPECT_FALSE(enemy->enabled());
    EXPECT_FALSE(enemy->getComponent<IKControl>()->enabled());
    EXPECT_TRUE(enemy->getComponent<destroySelf>()->enabled());
    seconds(1.0f);
    // An ordinary hit would have worn off after half a second; a dead enemy must not start moving
    // again when that time is up.
    EXPECT_TRUE(agentOf(*enemy).isStopped());
    EXPECT_TRUE(enemy->hited);
    // Brings the time since death to 3.1 s, just past the body's waitingTimeToHide of 3. The Ref
    // then tests false because its object is gone.
    seconds(2.1f);
    EXPECT_FALSE(enemy);  // the body went 3 seconds after death
}

TEST_F(EnemyBrainTest, AHeadShotKillsAtOnceWithItsSound) {
    startMission(1);
    GameObject& head =
        make(runtime_.activeScene(), "head", {0, 1.7f, 0}, "head", &enemy->gameObject());
    auto& collider = head.addComponent<BoxCollider>(BoxColliderDef{.size = {0.3f, 0.3f, 0.3f}});
    // One point of damage would leave 29 of 30, so the death can only come from where the hit
    // landed: a collider on the child tagged "head".
    enemy->getComponent<Health>()->takeHit(Hit{.damage = 1.0f, .collider = &collider});
    EXPECT_EQ(gm().runTargetDead, 1);
    EXPECT_TRUE(m.headShot->isPlaying());
}

class SquadTest : public EnemyTest {};

TEST_F(SquadTest, DeactivatingAnEnemyActivatesTheNext) {
    Ref<GameObject> first, second;
    yard([&](Scene& s) {
        first = make(s, "first");
        // The last argument makes the second enemy inactive, so that its activation can be seen.
        second = make(s, "second", Vec3(0.0f), "Untagged", nullptr, false);
        first->addComponent<nextEnemy>().nextObject = second;
    });
    startMission(1);
    // No frame follows, so the hand-over has to happen during the deactivation itself.
    first->setActive(false);
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(SquadTest, AFollowerHeadsForItsTargetEveryPhysicsStep) {
    Ref<GameObject> leader;
    Ref<NavMeshAgent> agent;
    yard([&](Scene& s) {
        leader = make(s, "leader", {20, 0, 0});
        GameObject& f = make(s, "follower", {-20, 0, 0});
        agent = f.addComponent<NavMeshAgent>();
        f.addComponent<runAI>().targetToFollew = leader;
    });
    startMission(1);
    // Moved after the start, so a follower that took its destination only once would still head
    // for {20, 0, 0}.
    leader->transform().setPosition({20, 0, 20});
    frames(2);
    expectNear(agent->destination(), {20, 0, 20});
    // The straight way from {-20, 0, 0} takes about 13 s, which leaves some 3 s for speeding up
    // and slowing down.
    seconds(16.0f);  // 45 m at 3.5 m/s
    const Vec3 gap = agent->transform().position() - leader->transform().position();
    EXPECT_LT(glm::length(Vec3(gap.x, 0, gap.z)), 1.5f);
}

// Until play begins (the story shows) the mission's own components wait: the soldier stands
// with its gun silent though the gunner is in reach, the follower is given no destination,
// the once-a-second check does not run, and an ordinary person's threat stays at 0. When the
// story closes they all start.
TEST_F(SquadTest, BeforePlayBeginsEnemiesFollowersAndClocksWait) {
    Ref<enemyShootingAI> soldierBrain;
    Ref<NavMeshAgent> follower;
    Ref<GameObject> leader;
    Ref<threatBarHandler> person;
    Ref<enemyAI> checker;
    yard([&](Scene& s) {
        soldierBrain = soldier(s, "soldier", {0, 0, -20});
        leader = make(s, "leader", {20, 0, 0});
        GameObject& f = make(s, "follower", {-20, 0, 0});
        follower = f.addComponent<NavMeshAgent>();
        f.addComponent<runAI>().targetToFollew = leader;
        person = make(s, "bystander").addComponent<threatBarHandler>();
        GameObject& k = make(s, "killer", {0, 0, 10}, "killer");
        k.addComponent<NavMeshAgent>();
        k.addComponent<Animator>(soldierController());
        k.addComponent<threatBarHandler>();
        checker = k.addComponent<enemyAI>();
    });
    // Loads the mission but leaves the story open, unlike startMission() in the other tests, so
    // playGame stays false until hidegamestory() is called.
    loadMission(1);
    m.gunner->transform().setPosition({3, 0, -20});  // 3 m from the soldier: in its reach
    // The killer is stopped and armed in advance, so only the closed story can start its sequence.
    // Its first check would otherwise fall well within the 9 seconds.
    agentOf(*checker).setIsStopped(true);
    checker->armKillTarget(true);
    seconds(9.0f);
    EXPECT_FALSE(ctl().playGame);
    EXPECT_EQ(turretOf(*soldierBrain).shotsFired(), 0);
    EXPECT_FALSE(flag(*soldierBrain, "shoot"));
    EXPECT_EQ(gunnerHealth->current(), gunnerHealth->maximum);
    EXPECT_FALSE(follower->hasPath());
    expectNear(follower->transform().position(), {-20, 0, 0}, 0.1f);
    EXPECT_EQ(person->threat, 0.0f);
    EXPECT_FALSE(checker->loopStopped());  // its first check has not come

    ctl().hidegamestory();
    // Long enough for the once-a-second check to come round once after play begins.
    seconds(1.5f);
    EXPECT_TRUE(flag(*soldierBrain, "shoot"));
    EXPECT_GT(turretOf(*soldierBrain).shotsFired(), 0);
    expectNear(follower->destination(), {20, 0, 0}, 0.1f);
    EXPECT_GT(person->threat, 0.0f);
    EXPECT_TRUE(checker->loopStopped());
}

class KillSequenceTest : public EnemyTest {
protected:
    KillSequenceTest() {
        yard([this](Scene& s) {
            GameObject& e = make(s, "killer", {0, 0, 10}, "killer");
            e.addComponent<NavMeshAgent>();
            e.addComponent<Animator>(soldierController());
            e.addComponent<threatBarHandler>();
            brain = e.addComponent<enemyAI>();
            auto& blade =
                make(s, "blade", Vec3(0.0f), "knife").addComponent<MeshRenderer>(Mesh::box());
            // Only the renderer is switched off, so knife->enabled() tells whether the knife has
            // been drawn.
            blade.setEnabled(false);
            knife = blade;
        });
    }
    Ref<enemyAI> brain;
    Ref<MeshRenderer> knife;
};

TEST_F(KillSequenceTest, UnarmedTheLoopOnlyChecks) {
    startMission(7);
    // The agent is stopped just as in the armed tests, so the missing armKillTarget() is the one
    // thing that keeps the loop running through some twenty checks.
    agentOf(*brain).setIsStopped(true);
    seconds(20.0f);
    EXPECT_FALSE(brain->loopStopped());
    EXPECT_FALSE(ctl().gameOver);
}

TEST_F(KillSequenceTest, ArmedByHandTheKillerKnifesAndTheMissionIsLost) {
    startMission(7);
    agentOf(*brain).setIsStopped(true);
    brain->armKillTarget(true);
    // Covers the first check, which comes after one second, finds the killer armed and ends the
    // loop.
    seconds(1.1f);
    EXPECT_TRUE(brain->loopStopped());
    EXPECT_TRUE(brain->getComponent<Animator>()->getBool("idle"));
    // The knife is due at 10 s at the latest, one second for the check and nine of waiting; this
    // brings the clock to 10.1.
    seconds(9.0f);  // the wait of 4 to 9 seconds is over
    EXPECT_TRUE(knife->enabled());
    EXPECT_FALSE(m.player->activeSelf());
    EXPECT_TRUE(controlsHidden());
    // The blow falls 3 seconds after the knife comes out, by 13 s at the latest; the clock now
    // stands at 13.2.
    seconds(3.1f);
    EXPECT_TRUE(brain->getComponent<Animator>()->getBool("attack"));
    EXPECT_TRUE(ctl().gameOver);
    EXPECT_TRUE(gameOverShown());
}

// The knife comes out only for an enemy with a threat level, while the protected target
// lives and the mission is undecided when the wait is over; otherwise the sequence ends there,
// the player and the controls untouched.
TEST_F(KillSequenceTest, NoKnifeForATargetDeadAlreadyAnEnemyWithoutThreatOrADecidedMission) {
    const struct {
        const char* name;
        bool targetDead, threat, wonDuringTheWait;
    } cases[] = {{"the target is dead", true, true, false},
                 {"no threat level", false, false, false},
                 {"won during the wait", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds the mission anew, which also brings back the threat component that the
        // second case destroys.
        startMission(7);
        gm().targetDead = c.targetDead;
        if (!c.threat) destroy(*brain->getComponent<threatBarHandler>());
        agentOf(*brain).setIsStopped(true);
        brain->armKillTarget(true);
        seconds(1.1f);
        ASSERT_TRUE(brain->loopStopped());
        // The loop has only just stopped and the wait lasts at least 4 seconds, so the win falls
        // before the knife. In the other cases the controls are shown first, so that finding them
        // hidden would be the sequence's doing.
        if (c.wonDuringTheWait) {
            ctl().gameWin = true;
            ctl().hideControls();
        } else {
            ctl().showControls();
        }
        // Past the longest wait and the 3 seconds to the blow, so a sequence that went on
        // regardless would show.
        seconds(12.0f);
        EXPECT_FALSE(knife->enabled());
        EXPECT_TRUE(m.player->activeSelf());
        EXPECT_FALSE(brain->getComponent<Animator>()->getBool("attack"));
        EXPECT_FALSE(ctl().gameOver);
        // Left out for the win, where the test itself hid the controls.
        if (!c.wonDuringTheWait) {
            EXPECT_FALSE(controlsHidden());
        }
        gm().targetDead = false;
    }
}

TEST_F(KillSequenceTest, AWinDuringTheKillLeavesTheWinStanding) {
    startMission(7);
    agentOf(*brain).setIsStopped(true);
    brain->armKillTarget(true);
    // Past the longest possible wait, whichever length was drawn.
    seconds(10.2f);  // the knife is out
    ASSERT_TRUE(knife->enabled());
    ctl().gameWin = true;
    ctl().invoke("gameWinFunc", 4.0f);
    // Lets the win function due after 4 seconds run; the kill under way must not have turned the
    // mission into a loss by then.
    seconds(4.1f);
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_TRUE(winShown());
}

}  // namespace
}  // namespace tw::test
