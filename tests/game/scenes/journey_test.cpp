// The whole way through the game's screens by presses on their buttons: the main menu to a
// mission and back, and every level's set-up as the mission scene builds it.
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/text.h"
#include "game/mission/time_handler.h"
#include "game/services/mob_ads_network.h"

#include "scenes_fixture.h"
#include "tests/game/services/gate_driver.h"

namespace tw::test {
namespace {

class JourneyTest : public ScenesTest {};

TEST_F(JourneyTest, FromTheMainMenuThroughBothSelectionsIntoAMissionAndBack) {
    load(scenes::kMainMenuScene);
    // A fresh store asks for consent first.
    EXPECT_TRUE(shown("privacyBox"));
    EXPECT_FALSE(shown("PlayBtn"));
    press("visitSiteBtn");
    // The policy opens once a grown-up has typed the right answer.
    ASSERT_TRUE(gateShowing());
    EXPECT_TRUE(opener_->opened().empty());
    answerGate(runtime_);
    ASSERT_EQ(opener_->opened().size(), 1u);
    press("acceptBtn");
    EXPECT_EQ(store().getInt(keys::kPrivacy), 2);
    press("PlayBtn");
    EXPECT_TRUE(runUntil([&] { return sceneIndex() == scenes::kLevelSelectScene; }, 2.0f));
    frames(2);

    // Level selection: every level open, level 5 on the second page.
    EXPECT_EQ(store().getInt(keys::kLevel), 8);
    EXPECT_FALSE(shown("level5Btn"));
    press("rightBtn");
    frames(60);  // the paging block lasts a second
    press("level5Btn");
    EXPECT_TRUE(shown("highlight5"));
    press("leftBtn");
    frames(60);
    press("level3Btn");
    press("PlayLevelBtn");
    EXPECT_EQ(store().getInt(keys::kCurrentLevel), 3);
    EXPECT_TRUE(runUntil([&] { return sceneIndex() == scenes::kWeaponSelectScene; }, 2.0f));
    frames(2);

    // Weapon selection: the second gun is locked on a fresh store.
    press("leftBtn");
    frames(30);
    EXPECT_TRUE(shown("gunLock"));
    press("SelectBtn");
    EXPECT_TRUE(shown("warning2"));
    press("rightBtn");
    frames(30);
    press("SelectBtn");
    EXPECT_EQ(gm().gunNum, 1);
    EXPECT_TRUE(runUntil([&] { return sceneIndex() == scenes::kMissionScene; }, 4.0f));
    frames(2);

    // The mission of level 3: the first-person gunner on the carrier's path, story first.
    ASSERT_TRUE(controller());
    EXPECT_TRUE(gm().firstPersonControls);
    EXPECT_TRUE(shown("Level3"));
    EXPECT_TRUE(shown("gunBoat"));
    EXPECT_FALSE(shown("myPlayer"));
    EXPECT_TRUE(shown("Story"));
    press("StoryPlayBtn");
    EXPECT_FALSE(shown("Story"));
    press("gunPauseBtn");
    EXPECT_TRUE(shown("pausePopup"));
    EXPECT_EQ(runtime_.time().timeScale(), 0.0f);
    press("ResumeBtn");
    EXPECT_EQ(runtime_.time().timeScale(), 1.0f);
    press("gunPauseBtn");
    press("PauseMenuBtn");
    EXPECT_TRUE(runUntil([&] { return sceneIndex() == scenes::kMainMenuScene; }, 2.0f));
    frames(2);
    // Consent was given: the menu goes straight to its main panel, Continue included.
    EXPECT_TRUE(shown("PlayBtn"));
    EXPECT_TRUE(shown("ContinueBtn"));
    // The run-wide objects came along once each.
    EXPECT_EQ(runtime_.findObjectsOfType<MobAdsNetwork>().size(), 1u);
}

struct LevelSetUp {
    int level;
    const char* mainObject;   // the mode's main object, active in play
    const char* otherObject;  // another mode's, inactive
    const char* controls;     // a control of the mode's canvas, on screen in play
};

TEST_F(JourneyTest, EveryLevelSetsUpItsModeObjectsTargetAndClock) {
    const LevelSetUp cases[] = {
        {1, "myPlayer", "playerBoat", "fireBtn"},   {2, "playerBoat", "myPlayer", "gasBtn"},
        {3, "gunBoat", "playerBoat", "gunFireBtn"}, {4, "rollingBall", "gunBoat", "jumpBtn"},
        {5, "playerBoat", "gunBoat", "gasBtn"},     {6, "gunBoat", "myPlayer", "gunFireBtn"},
        {7, "myPlayer", "gunBoat", "fireBtn"},      {8, "playerBoat", "myPlayer", "gasBtn"},
    };
    for (const LevelSetUp& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startMission(c.level);
        const LevelInfo& info = levelInfo(c.level);
        gameControler* ctl = controller();
        ASSERT_TRUE(ctl);
        for (int n = 1; n <= kLevelCount; ++n)
            EXPECT_EQ(shown(("Level" + std::to_string(n)).c_str()), n == c.level);
        EXPECT_EQ(gm().shooterControls, info.mode == ControlMode::OnFoot);
        EXPECT_EQ(gm().playerShipControls, info.mode == ControlMode::BoatDriver);
        EXPECT_EQ(gm().firstPersonControls, info.mode == ControlMode::FirstPerson);
        EXPECT_EQ(ctl->levelTargets[c.level - 1], info.killTarget);
        beginPlay();
        frames(2);
        EXPECT_TRUE(shown(c.mainObject));
        EXPECT_FALSE(shown(c.otherObject));
        EXPECT_TRUE(ui::screenRect(*runtime_.find(c.controls)).has_value());
        // The clock runs from the level's time.
        EXPECT_TRUE(gm().b_IsTimeEnable);
        auto* clock = runtime_.findObjectOfType<TimeHandler>();
        ASSERT_TRUE(clock);
        EXPECT_NEAR(clock->f_Munites * 60 + clock->f_Seconds, info.seconds - 1, 1.0f);
        // The targets-left counter shows the kill target (or the checkpoints of a course).
        if (!info.course) {
            auto* left = runtime_.find(info.mode == ControlMode::OnFoot       ? "enemiesLeft"
                                       : info.mode == ControlMode::BoatDriver ? "boatsLeft"
                                                                              : "targetsLeft");
            ASSERT_TRUE(left);
            EXPECT_EQ(left->getComponent<ui::Text>()->text, std::to_string(info.killTarget));
        }
    }
}

// Continue after the last level: the level selection has the last level chosen (there is none
// after it), and its Play goes on into the mission, whatever level number the store held. A
// stored number past any level used to make Continue store one more (level 9, or an overflow),
// so that nothing was highlighted and Play did nothing.
TEST_F(JourneyTest, ContinueAfterTheLastLevelLeavesNoButtonSilent) {
    const struct {
        const char* when;
        int storedLevel;
    } cases[] = {{"after winning level 8", 8}, {"a record that held the largest number", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        store().setInt(keys::kPrivacy, 2);
        // What the win of the level stores for the main menu's Continue.
        store().setInt(keys::kCurrentLevel, c.storedLevel);
        store().setInt(keys::kIncreaseCurrentLevel, 1);
        store().setInt(keys::kLevelPassed, 2);
        load(scenes::kMainMenuScene);
        press("ContinueBtn");
        ASSERT_TRUE(runUntil([&] { return sceneIndex() == scenes::kLevelSelectScene; }, 2.0f));
        frames(2);
        EXPECT_EQ(store().getInt(keys::kCurrentLevel), kLevelCount);
        press("rightBtn");
        frames(60);
        EXPECT_TRUE(shown("highlight8"));
        press("PlayLevelBtn");
        EXPECT_TRUE(runUntil([&] { return sceneIndex() == scenes::kWeaponSelectScene; }, 2.0f));
        EXPECT_EQ(store().getInt(keys::kCurrentLevel), kLevelCount);
    }
}

}  // namespace
}  // namespace tw::test
