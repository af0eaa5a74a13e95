// One win and one loss in each control mode, played through the on-screen controls: the
// program's autopilot (taps and held touches through the scripted input) for the wins, plain
// held controls or none for the losses.
#include <gtest/gtest.h>

#include "scenes_fixture.h"

namespace tw::test {
namespace {

class PlayTest : public ScenesTest {
protected:
    // Plays on until the popup of the outcome shows and the full-screen advert that comes
    // with it has closed (it takes the screen's presses while it shows).
    bool popupAfter(const char* popup, float seconds) {
        AdsSdk& ads = runtime_.system<AdsSdk>();
        return runUntil([&] { return shown(popup) && !ads.interstitialShowing(); }, seconds);
    }
};

TEST_F(PlayTest, OnFootTheGunnerClearsTheDeckOfLevel1) {
    store().setInt(keys::kLevel, 1);
    startMission(1);
    beginPlay();
    ASSERT_TRUE(autoplayUntil([&] { return decided(); }, 180.0f));
    EXPECT_TRUE(controller()->gameWin);
    EXPECT_EQ(gm().runTargetDead, levelInfo(1).killTarget);
    ASSERT_TRUE(popupAfter("winPopup", 6.0f));
    EXPECT_EQ(store().getInt(keys::kLevel), 2);
    EXPECT_EQ(store().getInt(keys::kLevelPassed), 2);
    press("NextLevelBtn");
    frames(3);
    EXPECT_EQ(store().getInt(keys::kCurrentLevel), 2);
    EXPECT_TRUE(gm().playerShipControls);
}

TEST_F(PlayTest, OnFootAGunnerWhoNeverFiresIsOverrunOnLevel7) {
    startMission(7);
    beginPlay();
    ASSERT_TRUE(runUntil([&] { return decided(); }, 200.0f));
    EXPECT_TRUE(controller()->gameOver);
    EXPECT_FALSE(controller()->gameWin);
    ASSERT_TRUE(popupAfter("gameOverPopup", 8.0f));
    press("GameOverRestartBtn");
    frames(3);
    EXPECT_TRUE(shown("Story"));
}

TEST_F(PlayTest, AtTheWheelTheGunnerSinksThePatrolsOfLevel2) {
    startMission(2);
    beginPlay();
    ASSERT_TRUE(autoplayUntil([&] { return decided(); }, 240.0f));
    EXPECT_TRUE(controller()->gameWin);
    EXPECT_TRUE(popupAfter("winPopup", 6.0f));
}

TEST_F(PlayTest, AtTheWheelFullAheadStrandsTheBoatOnLevel5) {
    startMission(5);
    beginPlay();
    // Full ahead, the gas pressed again each second as a child would.
    bool stranded = false;
    for (int second = 0; second < 60 && !stranded; ++second) {
        holdOn(0, "gasBtn");
        stranded = runUntil([&] { return decided(); }, 1.0f);
        lift(0);
    }
    ASSERT_TRUE(stranded);
    EXPECT_TRUE(controller()->gameOver);
    EXPECT_TRUE(popupAfter("gameOverPopup", 6.0f));
}

TEST_F(PlayTest, AtTheMachineGunTheRaidersOfLevel3GoDown) {
    startMission(3);
    beginPlay();
    ASSERT_TRUE(autoplayUntil([&] { return decided(); }, 290.0f));
    EXPECT_TRUE(controller()->gameWin);
    EXPECT_TRUE(popupAfter("winPopup", 6.0f));
}

TEST_F(PlayTest, AtTheMachineGunHoldingFireWithoutAimingRunsOutOfTimeOnLevel6) {
    startMission(6);
    beginPlay();
    ASSERT_TRUE(runUntil([&] { return decided(); }, levelInfo(6).seconds + 5.0f));
    EXPECT_TRUE(controller()->timeOver || controller()->gameOver);
    EXPECT_FALSE(controller()->gameWin);
    EXPECT_TRUE(popupAfter(controller()->timeOver ? "timeUpPopup" : "gameOverPopup", 6.0f));
}

}  // namespace
}  // namespace tw::test
