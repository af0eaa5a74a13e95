/*
 * Checks the starting values of the game-wide record and how long it lives: it belongs to the
 * runtime, keeps its values from one scene to the next, and starts over with the next runtime.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

TEST(GameManager, FirstReadGivesTheDefaults) {
    const TempFolder folder;
    Runtime rt(RuntimeTest::makeDef(folder.path()));
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.gunNum, 1);
    EXPECT_FLOAT_EQ(gm.threatBarLimit, 0.4f);
    EXPECT_TRUE(gm.firsttimetag);
    EXPECT_TRUE(gm.addForceOnPlayer);
    EXPECT_EQ(gm.gunNumber, 1);
    EXPECT_FLOAT_EQ(gm.AimSmoothness, 20.0f);
    EXPECT_FLOAT_EQ(gm.heliTopSpeed, 1000.0f);
    EXPECT_EQ(gm.runTargetDead + gm.countRates + gm.checkPointCounter + gm.GameChances +
                  gm.remainingTarget,
              0);
    EXPECT_FALSE(gm.firstPersonControls || gm.playerShipControls || gm.shooterControls);
    EXPECT_EQ(gm.targetLok.w + gm.targetLok.x + gm.targetLok.y + gm.targetLok.z, 0.0f);
    EXPECT_TRUE(gm.boolyesno.empty() && gm.link.empty() && !gm.texture);
}

TEST(GameManager, OneRecordForTheRunAcrossScenesAndFreshAfterARestart) {
    const TempFolder folder;
    {
        // The inner block destroys this runtime before the second is built, so the two never
        // overlap.
        Runtime rt(RuntimeTest::makeDef(folder.path()));
        // 2 differs from the default 0, so a record reset by the second load would show; scene "b"
        // writes nothing that could hide it.
        rt.sceneList().add("a", [](Scene&) { GameManager::Instance().countRates = 2; });
        rt.sceneList().add("b", [](Scene&) {});
        EXPECT_EQ(&GameManager::Instance(), &rt.system<GameManager>());  // the runtime's own
        rt.loadScene(0);
        rt.step(0.02f);
        rt.loadScene(1);
        rt.step(0.02f);
        EXPECT_EQ(GameManager::Instance().countRates, 2);  // loading a scene keeps it
    }
    // Same folder as the first run, so anything left there must not bring the 2 back.
    Runtime again(RuntimeTest::makeDef(folder.path()));
    EXPECT_EQ(GameManager::Instance().countRates, 0);  // a restarted game starts afresh
}

}  // namespace
}  // namespace tw::test
