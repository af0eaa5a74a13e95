// The game's combat rules as the mission scene registers them: kills reach the level's count
// by its rule, and the player's and the boat's deaths lose the mission, through the combat
// kits' real damage handling.
#include <gtest/gtest.h>

#include "game/objectives/mission_combat_rules.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/tank.h"
#include "tests/game/characters/enemy_fixture.h"

namespace tw::test {
namespace {

class KillCountTest : public EnemyTest {
protected:
    Ref<DamageReceiver> vehicle;
};

TEST_F(KillCountTest, AKillByTheKitsReachesTheKillCountOnceAndWinsTheMission) {
    levelTargets = std::vector<int>(kMissionLevels, 1);
    Ref<enemyShootingAI> enemy;
    yard([&](Scene& s) { enemy = soldier(s, "soldier", {0, 0, 20}); });
    startMission(1);
    GameObject& shooter = *m.gunner;
    // The gunner's shot, through the weapon kit, straight at the enemy's body.
    enemy->getComponent<Health>()->maximum = 10.0f;
    const WeaponDef rifle{.damage = 25.0f, .range = 100.0f};
    const Vec3 from = enemy->transform().position() + Vec3(0, 1, -5);
    fireShot(rifle, from, {0, 0, 1}, &shooter);
    fireShot(rifle, from, {0, 0, 1}, &shooter);
    EXPECT_EQ(gm().runTargetDead, 1);
    frames(1);
    EXPECT_TRUE(ctl().gameWin);
    seconds(3.9f);
    EXPECT_FALSE(winShown());
    seconds(0.2f);
    EXPECT_TRUE(winShown());
}

TEST_F(KillCountTest, DeathsOfReceiversAndTanksCountByTheLevelsRule) {
    struct Case {
        int level;
        bool tank, mapIcon;
        int counted;
    };
    const Case cases[] = {
        {2, false, false, 1}, {5, true, false, 1}, {8, false, true, 1}, {3, false, false, 0},
        {3, false, true, 1},  {6, true, true, 1},  {1, false, true, 0}, {4, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Ref<HitPoints> victim;
        yard([&](Scene& s) {
            GameObject& boat = make(s, "enemyBoat", {0, 0, 20}, "Enemy");
            if (c.mapIcon) make(s, "icon", Vec3(0.0f), "Untagged", &boat).addComponent<MapIcon>();
            if (c.tank) {
                victim = boat.addComponent<Tank>();
            } else {
                victim = boat.addComponent<DamageReceiver>();
            }
        });
        startMission(c.level);
        victim->applyDamage(150);
        victim->applyDamage(150);
        EXPECT_EQ(gm().runTargetDead, c.counted);
    }
}

TEST_F(KillCountTest, TheGunnersDeathLosesTheMissionOnceFourSecondsLater) {
    yard();
    startMission(1);
    gunnerHealth->damage(1000.0f);
    EXPECT_TRUE(gm().isPlayerDead);
    EXPECT_TRUE(ctl().gameOver);
    EXPECT_TRUE(controlsHidden());
    seconds(3.9f);
    EXPECT_FALSE(gameOverShown());
    seconds(0.2f);
    EXPECT_TRUE(gameOverShown());
}

TEST_F(KillCountTest, TheGunnersDeathAfterAnotherLossBringsNoSecondGameOver) {
    yard();
    startMission(1);
    // Lost to an escape: its game-over popup is due in 6 seconds.
    ctl().gameOver = true;
    ctl().invoke("gameOverFunc", 6.0f);
    gunnerHealth->damage(1000.0f);
    EXPECT_TRUE(gm().isPlayerDead);
    seconds(5.0f);  // the death's own game over would have shown the popup at 4 seconds
    EXPECT_FALSE(gameOverShown());
    seconds(1.1f);
    EXPECT_TRUE(gameOverShown());
}

TEST_F(KillCountTest, APlayerDeathAfterTheWinLosesNothing) {
    yard([this](Scene& s) {
        auto& hull = make(s, "hull", Vec3(0.0f), "Player").addComponent<DamageReceiver>();
        hull.destroyOnDeath = false;
        vehicle = hull;
    });
    startMission(1);
    ctl().gameWin = true;
    gunnerHealth->damage(1000.0f);
    vehicle->applyDamage(1000);
    frames(2);
    EXPECT_FALSE(ctl().gameOver);
}

TEST_F(KillCountTest, TheBoatsDeathLosesTheMissionOnlyIfUndecided) {
    yard([this](Scene& s) {
        auto& hull = make(s, "hull", Vec3(0.0f), "Player").addComponent<DamageReceiver>();
        hull.destroyOnDeath = false;
        vehicle = hull;
    });
    startMission(2);
    vehicle->applyDamage(1000);
    EXPECT_TRUE(ctl().gameOver);
    EXPECT_TRUE(controlsHidden());
    seconds(3.9f);
    EXPECT_FALSE(gameOverShown());
    seconds(0.2f);
    EXPECT_TRUE(gameOverShown());

    // Lost first to something else whose popup is 6 seconds away: the boat's death brings
    // no game-over sequence of its own.
    startMission(2);
    ctl().gameOver = true;
    ctl().invoke("gameOverFunc", 6.0f);
    vehicle->applyDamage(1000);
    seconds(5.0f);
    EXPECT_FALSE(gameOverShown());
    seconds(1.1f);
    EXPECT_TRUE(gameOverShown());
}

TEST_F(KillCountTest, TheRulesLastAsLongAsTheMissionScene) {
    yard();
    startMission(1);
    EXPECT_EQ(&Combat::hooks(), m.rules->rules().get());
    runtime_.loadScene(0);
    frames(1);
    EXPECT_EQ(dynamic_cast<missionCombatRules*>(&Combat::hooks()), nullptr);
}

}  // namespace
}  // namespace tw::test
