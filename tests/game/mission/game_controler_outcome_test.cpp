// How a mission ends: the kill-target win and the death check with their time lines, progress
// and gun unlocks, the rate-us counter, adverts, and the buttons of the popups.
#include <gtest/gtest.h>

#include "game/core/app_config.h"
#include "game/services/mob_ads_network.h"
#include "kits/ads/ads_sdk.h"
#include "mission_fixture.h"
#include "tests/game/services/gate_driver.h"

namespace tw::test {
namespace {

class OutcomeTest : public MissionTest {
protected:
    // An initialised advertising service that survives into the mission, as from the menu.
    MobAdsNetwork& startAds() {
        store().setInt("Privacy", 2);  // accepted on the main menu
        GameObject& g = scene().create("ads");
        auto& ads = g.addComponent<MobAdsNetwork>();
        ads.InitializeAds();
        seconds(1.5f);
        EXPECT_TRUE(ads.initialized);
        // Past the run's first three minutes, in which no full-screen advert shows.
        runtime_.run(1, static_cast<float>(MobAdsNetwork::kQuietStartSeconds));
        return ads;
    }
    int interstitialsShown() {
        int n = 0;
        for (const AdEvent& e : runtime_.system<AdsSdk>().events())
            n += e.kind == AdEventKind::Shown && e.format == AdFormat::Interstitial;
        return n;
    }
    // Plays `level` until its kill target is reached, then 6 s on: popup shown, time frozen.
    void winLevel(int level) {
        startMission(level);
        beginPlay();
        gm().runTargetDead = levelTargets[static_cast<std::size_t>(level - 1)];
        seconds(6.2f);
    }
};

TEST_F(OutcomeTest, WinByKillTargetFollowsItsTimeLine) {
    startAds();
    startMission(2);
    beginPlay();
    EXPECT_EQ(m.targetTexts[0]->text, "3");
    gm().runTargetDead = 3;
    frames(1);
    EXPECT_TRUE(ctl().gameWin);
    EXPECT_FALSE(canvas(3));
    EXPECT_TRUE(m.music->isPlaying());
    EXPECT_FLOAT_EQ(m.music->volume, 0.7f);
    for (const auto& t : m.targetTexts)
        EXPECT_EQ(t->text, "0");

    seconds(3.9f);
    EXPECT_FALSE(popup(gameControler::kWinPopup));
    seconds(0.2f);  // 4 s: the win popup, progress and the advert
    EXPECT_TRUE(popup(gameControler::kWinPopup));
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_EQ(store().getInt("levelPassed"), 2);
    EXPECT_EQ(store().getInt("increaseCrLevel"), 1);
    EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
    seconds(2.0f);  // 2 s later time stops
    EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
}

TEST_F(OutcomeTest, ProgressAndGunUnlocksOfAWin) {
    const struct {
        int level, stored;
        int levelAfter, swipeUp, gunNumber;
        bool gunMsg;
        int popupShown;
    } cases[] = {
        {3, 3, 4, 2, 0, false, gameControler::kWinPopup},
        {4, 4, 5, 0, 2, true, gameControler::kWinPopup},
        {2, 5, 5, 0, 0, false, gameControler::kWinPopup},  // replaying an older level
        {8, 8, 8, 0, 0, false, gameControler::kFinalWinPopup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        store().setInt("Level", c.stored);
        store().setInt("SwipeUp", 0);
        store().setInt("gunNumber", 0);
        store().setInt("levelsWon", 0);  // the wins that bring guns are tested apart
        winLevel(c.level);
        EXPECT_EQ(store().getInt("Level"), c.levelAfter);
        EXPECT_EQ(store().getInt("SwipeUp"), c.swipeUp);
        EXPECT_EQ(store().getInt("gunNumber"), c.gunNumber);
        EXPECT_EQ(shown(m.gunMsg), c.gunMsg);
        EXPECT_TRUE(popup(c.popupShown));
        EXPECT_EQ(store().getInt("levelPassed"), 2);
    }
}

TEST_F(OutcomeTest, KillTargetReachedOrPassedInOneFrameWins) {
    // Two kills between two frames step past the target; the mission is still won and the
    // counters stop at 0.
    levelTargets = std::vector<int>(kLevels, 10);
    startMission(5);
    beginPlay();
    gm().runTargetDead = 9;
    frames(1);
    EXPECT_FALSE(ctl().gameWin);
    EXPECT_EQ(m.targetTexts[2]->text, "1");
    gm().runTargetDead = 11;
    frames(1);
    EXPECT_TRUE(ctl().gameWin);
    for (const auto& t : m.targetTexts)
        EXPECT_EQ(t->text, "0");
    seconds(4.1f);
    EXPECT_TRUE(popup(gameControler::kWinPopup));
}

TEST_F(OutcomeTest, ATargetOfZeroWinsInTheFirstFrame) {
    levelTargets = std::vector<int>(kLevels, 0);
    startMission(2);
    EXPECT_TRUE(ctl().gameWin);
    EXPECT_TRUE(shown(m.story));
}

// The mission decided while the story panel shows: when the panel's scheduled close comes
// after the outcome's popup (and before time stops), the story goes but no controls, map or
// crosshair come back over the popup.
TEST_F(OutcomeTest, StoryClosingAfterTheOutcomeShowsNoControls) {
    const struct {
        const char* name;
        int level;
        float decidedAfter;  // seconds into the story
        bool win;
        int popup;
    } cases[] = {
        {"kill target with the boat", 2, 5.0f, true, gameControler::kWinPopup},
        {"kill target with the machine gun", 3, 5.0f, true, gameControler::kWinPopup},
        {"kill target on foot", 7, 5.5f, true, gameControler::kWinPopup},
        {"death on foot", 4, 5.8f, false, gameControler::kGameOverPopup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startMission(c.level);
        ASSERT_TRUE(shown(m.story));
        seconds(c.decidedAfter);
        if (c.win) {
            gm().runTargetDead = levelTargets[static_cast<std::size_t>(c.level - 1)];
        } else {
            gm().isPlayerDead = true;
        }
        seconds(4.1f);
        ASSERT_TRUE(popup(c.popup));
        EXPECT_TRUE(shown(m.story));  // its 10 s are not over yet
        ASSERT_TRUE(runUntil([&] { return !shown(m.story); }, 1.0f));
        EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);  // closed before time stops
        frames(1);
        EXPECT_TRUE(popup(c.popup));
        EXPECT_TRUE(ctl().playGame);
        EXPECT_FALSE(ctl().starttime);
        EXPECT_FALSE(shown(m.map));
        for (int i : {gameControler::kShooterCanvas, gameControler::kShipCanvas,
                      gameControler::kFirstPersonCanvas}) {
            EXPECT_FALSE(canvas(i)) << "canvas " << i;
        }
        EXPECT_EQ(m.launcher->crosshair(), nullptr);
        ctl().hidegamestory();  // the panel's own button, pressed late: the same
        EXPECT_FALSE(shown(m.map));
        EXPECT_EQ(m.launcher->crosshair(), nullptr);
    }
}

TEST_F(OutcomeTest, LossByDeathFollowsItsTimeLine) {
    startAds();
    startMission(4);
    beginPlay();
    gm().isPlayerDead = true;
    frames(1);
    EXPECT_TRUE(ctl().gameOver);
    EXPECT_FALSE(canvas(0));
    EXPECT_FALSE(shown(m.map));
    seconds(3.9f);
    EXPECT_FALSE(popup(gameControler::kGameOverPopup));
    seconds(0.2f);
    EXPECT_TRUE(popup(gameControler::kGameOverPopup));
    EXPECT_FALSE(popup(gameControler::kTimeUpPopup));
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_EQ(interstitialsShown(), 0);
    seconds(0.5f);
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
}

TEST_F(OutcomeTest, TheFirstDecidedOutcomeStands) {
    // A kill target reached after a failure raised gameOver starts no win.
    startMission(2);
    beginPlay();
    gm().isPlayerDead = true;
    frames(1);
    gm().runTargetDead = 3;
    seconds(4.2f);
    EXPECT_FALSE(ctl().gameWin);
    EXPECT_TRUE(popup(gameControler::kGameOverPopup));

    // gameWinFunc needs gameWin raised, and a win blocks a later game over.
    startMission(2);
    beginPlay();
    ctl().gameWinFunc();
    EXPECT_FALSE(popup(gameControler::kWinPopup));
    EXPECT_EQ(store().getInt("levelPassed"), 0);
    gm().runTargetDead = 3;
    seconds(4.2f);
    ASSERT_TRUE(popup(gameControler::kWinPopup));
    ctl().gameOver = true;
    ctl().gameOverFunc();
    EXPECT_FALSE(popup(gameControler::kGameOverPopup));
}

// Once the time is up the mission is lost and stays lost: the target reached, or the
// gunner dying, in the half second before time stops changes nothing.
TEST_F(OutcomeTest, AfterTheTimeIsUpNothingWinsOrLosesAgain) {
    const struct {
        const char* name;
        bool kill;  // the kill target reached; otherwise the player dies
    } cases[] = {{"the last kill", true}, {"the gunner dies", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        levelTime = std::vector<float>(kLevels, 3.0f);
        startMission(2);
        beginPlay();
        ASSERT_TRUE(runUntil([&] { return ctl().timeOver; }, 4.0f));
        EXPECT_TRUE(popup(gameControler::kTimeUpPopup));
        if (c.kill) {
            gm().runTargetDead = levelTargets[1];
        } else {
            gm().isPlayerDead = true;
        }
        seconds(0.2f);
        EXPECT_FALSE(ctl().gameWin);
        EXPECT_FALSE(ctl().gameOver);
        time().setTimeScale(1.0f);  // as if time had not stopped: no outcome is pending
        seconds(4.5f);
        EXPECT_FALSE(popup(gameControler::kWinPopup));
        EXPECT_FALSE(popup(gameControler::kGameOverPopup));
        EXPECT_TRUE(popup(gameControler::kTimeUpPopup));
        EXPECT_EQ(store().getInt("levelPassed"), 0);
    }
}

// The clock of play shows on screen from the moment play begins, in minutes and seconds
// as a child reads them, and stops where the mission was decided.
TEST_F(OutcomeTest, TheMissionClockShowsWhilePlayRuns) {
    levelTime = std::vector<float>(kLevels, 75.0f);
    startMission(2);
    seconds(2.0f);
    EXPECT_EQ(m.timeText->text, "");  // the story: no clock yet
    beginPlay();
    EXPECT_EQ(m.timeText->text, "1:14");
    seconds(10.0f);
    EXPECT_EQ(m.timeText->text, "1:04");
    seconds(60.0f);
    EXPECT_EQ(m.timeText->text, "0:04");
    gm().runTargetDead = levelTargets[1];
    seconds(1.5f);
    EXPECT_TRUE(ctl().gameWin);
    EXPECT_EQ(m.timeText->text, "0:04");  // stopped at the win

    levelTime = std::vector<float>(kLevels, 2.0f);
    startMission(3);
    beginPlay();
    ASSERT_TRUE(runUntil([&] { return ctl().timeOver; }, 3.0f));
    EXPECT_EQ(m.timeText->text, "0:00");
}

TEST_F(OutcomeTest, CallGameOverWaitsFourSeconds) {
    startMission(2);
    beginPlay();
    ctl().gameOver = true;
    ctl().hideControls();
    ctl().callGameOver2();
    seconds(3.9f);
    EXPECT_FALSE(popup(gameControler::kGameOverPopup));
    seconds(0.2f);
    EXPECT_TRUE(popup(gameControler::kGameOverPopup));
}

TEST_F(OutcomeTest, RateUsShowsOnTheThirdWinOfARun) {
    startAds();
    auto recorder = std::make_shared<RecordingUrlOpener>();
    setUrlOpener(recorder);
    setGrownUpGateOn(false);  // the link opens at once
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE(win);
        winLevel(2);
        EXPECT_EQ(popup(gameControler::kRateUsPopup), win == 3);
    }
    ctl().rateUs();
    EXPECT_FALSE(popup(gameControler::kRateUsPopup));
    EXPECT_EQ(store().getInt("rate"), 2);
    EXPECT_EQ(gm().countRates, 0);
    EXPECT_EQ(recorder->opened().size(), 1u);
    winLevel(2);  // the count starts again
    EXPECT_FALSE(popup(gameControler::kRateUsPopup));
    setUrlOpener(nullptr);
}

TEST_F(OutcomeTest, RateUsAsksAGrownUpBeforeTheStorePageOpens) {
    startAds();
    auto recorder = std::make_shared<RecordingUrlOpener>();
    setUrlOpener(recorder);
    for (int win = 1; win <= 3; ++win)
        winLevel(2);
    ASSERT_TRUE(popup(gameControler::kRateUsPopup));
    EXPECT_EQ(runtime_.time().timeScale(), 0.0f);  // the gate works in the stopped game
    ctl().rateUs();
    ASSERT_TRUE(gateShowing());
    EXPECT_TRUE(recorder->opened().empty());
    // "rate" says the player rated, so it waits for the store page to open: not when the gate
    // is closed, not when a wrong answer closes it.
    EXPECT_NE(store().getInt("rate"), 2);
    tapGate(runtime_, "gateClose");
    EXPECT_NE(store().getInt("rate"), 2);
    ctl().rateUs();  // the button again
    ASSERT_TRUE(gateShowing());
    answerGateWrongly(runtime_);
    EXPECT_NE(store().getInt("rate"), 2);
    EXPECT_TRUE(recorder->opened().empty());

    waitOutGate(runtime_);
    ctl().rateUs();  // the button again
    ASSERT_TRUE(gateShowing());
    frames(1);
    answerGate(runtime_);
    EXPECT_EQ(recorder->opened(),
              std::vector<std::string>{std::string(config::kStoreDetailsAddress) +
                                       std::string(config::kPackageName)});
    EXPECT_EQ(store().getInt("rate"), 2);
    setUrlOpener(nullptr);
}

TEST_F(OutcomeTest, PauseAndResume) {
    startMission(2);
    beginPlay();
    ctl().pauseGame1();
    EXPECT_TRUE(ctl().gamePause);
    EXPECT_TRUE(popup(gameControler::kPausePopup));
    EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_FALSE(canvas(3));
    ctl().resumeGame();
    EXPECT_FALSE(ctl().gamePause);
    EXPECT_FALSE(popup(gameControler::kPausePopup));
    EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
    EXPECT_TRUE(canvas(3));

    // Refused once the mission is decided, so the pending outcome goes on.
    gm().runTargetDead = 3;
    frames(1);
    ctl().pauseGame1();
    EXPECT_FALSE(ctl().gamePause);
    seconds(4.1f);
    EXPECT_TRUE(popup(gameControler::kWinPopup));
}

// The story closed while the game is paused (its Play button, or its scheduled close): play
// begins under the pause popup, and its controls, map and crosshair wait for the resume.
TEST_F(OutcomeTest, StoryClosedDuringAPauseLeavesTheControlsToTheResume) {
    startMission(3);
    ASSERT_TRUE(shown(m.story));
    ctl().pauseGame1();
    ASSERT_TRUE(popup(gameControler::kPausePopup));
    ctl().hidegamestory();
    EXPECT_FALSE(shown(m.story));
    EXPECT_TRUE(ctl().playGame);
    EXPECT_TRUE(popup(gameControler::kPausePopup));
    EXPECT_FALSE(ctl().starttime);
    EXPECT_FALSE(shown(m.map));
    EXPECT_FALSE(canvas(gameControler::kFirstPersonCanvas));
    EXPECT_EQ(m.launcher->crosshair(), nullptr);

    ctl().resumeGame();
    EXPECT_TRUE(ctl().starttime);
    EXPECT_TRUE(shown(m.map));
    EXPECT_TRUE(canvas(gameControler::kFirstPersonCanvas));
    EXPECT_NE(m.launcher->crosshair(), nullptr);
}

TEST_F(OutcomeTest, NextLevelReloadsOnTheFollowingLevelOnce) {
    winLevel(3);
    ctl().nextLevel();
    ctl().nextLevel();  // a second press only plays the sound
    EXPECT_EQ(store().getInt("currentLevel"), 4);
    EXPECT_EQ(store().getInt("increaseCrLevel"), 2);
    EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
    frames(2);
    EXPECT_EQ(runtime_.activeSceneIndex(), 1);
    EXPECT_TRUE(gm().shooterControls);
    EXPECT_TRUE(shown(m.levels[3]));
    EXPECT_FALSE(ctl().gameWin);

    // After the last level (its final popup has no such button, but a binding by name may
    // still call it) there is no level after it: the last is played again.
    winLevel(8);
    ctl().nextLevel();
    EXPECT_EQ(store().getInt("currentLevel"), 8);
}

TEST_F(OutcomeTest, MenuAfterAWinKeepsTheProgressForContinue) {
    startAds();
    winLevel(2);
    seconds(3.0f);  // its close button shows 5 s after the advert
    ASSERT_TRUE(
        runtime_.system<AdsSdk>().closeInterstitial());  // the child closes the win's advert
    // The menu button asks for another advert, on the way to the menu and within 3 minutes of
    // the win's: none shows, and the menu loads as it would have.
    const int shownBefore = interstitialsShown();
    ctl().menuBtn();
    EXPECT_TRUE(popup(gameControler::kLoadingPanel));
    EXPECT_EQ(interstitialsShown(), shownBefore);
    frames(1);
    EXPECT_EQ(runtime_.activeSceneIndex(), 0);
    EXPECT_EQ(store().getInt("increaseCrLevel"), 1);
    EXPECT_EQ(store().getInt("levelPassed"), 2);
}

TEST_F(OutcomeTest, MissionStartHidesTheBanner) {
    MobAdsNetwork& ads = startAds();
    ads.showBanner();
    seconds(1.0f);
    ASSERT_TRUE(runtime_.system<AdsSdk>().bannerVisible());
    startMission(2);
    EXPECT_FALSE(runtime_.system<AdsSdk>().bannerVisible());
}

TEST_F(OutcomeTest, GunIconAndBoatTilt) {
    startMission(2);
    auto first = std::make_shared<ui::Sprite>();
    auto second = std::make_shared<ui::Sprite>();
    auto& icon = scene().create("gunIcon").addComponent<ui::Image>();
    ctl().switchGunImage = icon;
    ctl().gunSprites = {first, second};
    ctl().ChangeGunIcon();
    EXPECT_EQ(icon.sprite, first);
    ctl().ChangeGunIcon();
    EXPECT_EQ(icon.sprite, second);
    ctl().ChangeGunIcon();
    EXPECT_EQ(icon.sprite, first);

    ctl().rotateBoatUp();
    seconds(1.1f);
    EXPECT_NEAR(m.armyBoat->transform().localEulerAngles().x, 8.0f, 0.01f);
    ctl().rotateBoatDown();
    seconds(1.1f);
    EXPECT_NEAR(m.armyBoat->transform().localEulerAngles().x, 0.0f, 0.01f);
}

TEST_F(OutcomeTest, ProgressOfAWinIsReadBackAfterReopeningTheStore) {
    store().setInt("Level", 4);
    winLevel(4);
    // A second store on the same file sees what the win wrote, as the next run of the game does.
    SettingsStore reopened(folder() / "settings.db");
    EXPECT_EQ(reopened.getInt("Level"), 5);
    EXPECT_EQ(reopened.getInt("gunNumber"), 2);
    EXPECT_EQ(reopened.getInt("levelPassed"), 2);
    EXPECT_EQ(reopened.getInt("increaseCrLevel"), 1);
    EXPECT_EQ(reopened.getInt("currentLevel"), 4);
    EXPECT_EQ(reopened.getInt("anim"), 1);
    EXPECT_EQ(reopened.getInt("rate"), 1);
}

TEST_F(OutcomeTest, TheMachineGunShowsItsCrosshairOnlyWhilePlayRuns) {
    startMission(3);
    EXPECT_EQ(m.launcher->crosshair(), nullptr);  // none while the story shows
    beginPlay();
    EXPECT_EQ(m.launcher->crosshair(), m.crossHair);
    ctl().pauseGame1();
    EXPECT_EQ(m.launcher->crosshair(), nullptr);
    ctl().resumeGame();
    EXPECT_EQ(m.launcher->crosshair(), m.crossHair);
    gm().runTargetDead = 3;
    seconds(4.1f);
    EXPECT_EQ(m.launcher->crosshair(), nullptr);
}

}  // namespace
}  // namespace tw::test
