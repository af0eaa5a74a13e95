/*
 * Drives the level screen through its handler: choosing a level, paging, loading, and the privacy
 * popup. The helpers turn the visibility of locks, highlights and pages into plain values to
 * compare. Stored values are set before the screen opens, because it reads them then. A load runs
 * over several frames and ends in the weapon selection, so those tests let it finish before
 * checking the scene.
 */
#include "game/menus/level_handler.h"

#include <gtest/gtest.h>

#include "game/core/app_config.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/game/services/gate_driver.h"

namespace tw::test {
namespace {

class LevelSelectionTest : public MenuTest {
protected:
    levelHandler& levels() { return *levels_; }
    // Entry 0 is level 1. The whole list is compared at once, so one wrong lock fails the check.
    std::vector<bool> locksShown() {
        std::vector<bool> out;
        for (const auto& lock : levels().locks)
            out.push_back(shown(lock));
        return out;
    }
    // The highlighted level, 0 for none, -1 for more than one.
    int highlighted() {
        int found = 0;
        for (int i = 0; i < 8; ++i) {
            if (!shown(levels().highlighter[static_cast<std::size_t>(i)])) continue;
            // Once -1 is set it stays, because it counts as true: a third highlight gives -1
            // again, not a level number.
            found = found ? -1 : i + 1;
        }
        return found;
    }
    // Gives -1 when both pages show or neither does, so a half-finished page change is not read as
    // a page.
    int page() {
        const bool first = shown(levels().levelParts[0]), second = shown(levels().levelParts[1]);
        return first == second ? -1 : (first ? 0 : 1);
    }
};

TEST_F(LevelSelectionTest, AFreshStoreUnlocksEveryLevelAndHighlightsNone) {
    open(kLevels);
    EXPECT_EQ(store().getInt("Level"), 8);
    // The builder creates all eight locks showing, so it is opening the screen that hides them.
    EXPECT_EQ(locksShown(), std::vector<bool>(8, false));
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(levels().selectedLevel, 0);
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(interactable(leftBtn_));
    EXPECT_TRUE(interactable(rightBtn_));
    EXPECT_TRUE(levels().btnLCheck);
    EXPECT_FLOAT_EQ(music_->volume, 1.0f);
}

TEST_F(LevelSelectionTest, TheStoredLevelIsPreselected) {
    store().setInt("currentLevel", 6);
    open(kLevels);
    EXPECT_EQ(levels().selectedLevel, 6);
    EXPECT_EQ(highlighted(), 6);
}

TEST_F(LevelSelectionTest, EveryLevelLoadsWhateverLevelHeldBefore) {
    // The values cover nothing stored, a few levels, exactly eight and more than eight; none of
    // them may keep a level from loading.
    for (int before : {0, 1, 4, 8, 12}) {
        for (int level = 1; level <= 8; ++level) {
            SCOPED_TRACE("Level " + std::to_string(before) + ", level " + std::to_string(level));
            store().setInt("Level", before);
            open(kLevels);
            levels().selectLevel(level);
            // clicked() also stops the sound, so the check after levelLoad() hears a new click and
            // not this one.
            EXPECT_TRUE(clicked());
            EXPECT_EQ(highlighted(), level);
            levels().levelLoad();
            EXPECT_TRUE(clicked());
            EXPECT_EQ(store().getInt("currentLevel"), level);
            EXPECT_FALSE(shown(levels().levelSelection));
            EXPECT_TRUE(shown(levels().loading));
            // The handle is passed by value, since the handler that holds it is gone once the new
            // scene replaces the screen.
            finishLoad(levels().load);
            EXPECT_EQ(runtime_.activeSceneIndex(), kGuns);
        }
    }
}

TEST_F(LevelSelectionTest, ALevelAboveTheUnlockedOnesIsNotLoaded) {
    store().setInt("currentLevel", 3);
    open(kLevels);
    // Choosing level 9 still clicks and clears the highlight of level 3, but the load is then
    // refused without a sound and the stored level stays 3.
    levels().selectLevel(9);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(highlighted(), 0);  // no highlight for a ninth level
    levels().levelLoad();
    EXPECT_FALSE(clicked());
    EXPECT_EQ(store().getInt("currentLevel"), 3);
    EXPECT_TRUE(shown(levels().levelSelection));
    EXPECT_FALSE(levels().startLoading);
}

TEST_F(LevelSelectionTest, LoadingWithNoLevelChosenPlaysTheFirstLevel) {
    open(kLevels);
    // With nothing chosen the selection is 0; loading turns it into 1 and highlights and stores
    // that level as if it had been picked.
    levels().levelLoad();
    EXPECT_EQ(levels().selectedLevel, 1);
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(store().getInt("currentLevel"), 1);
    finishLoad(levels().load);
    EXPECT_EQ(runtime_.activeSceneIndex(), kGuns);
}

TEST_F(LevelSelectionTest, PagingIsBlockedForASecondAndAtEachEnd) {
    open(kLevels);
    struct Step {
        const char* what;
        void (levelHandler::*press)();
        float thenWait;  // seconds
        int page;
        bool sound;
    };
    // The waits add up across rows. After "right", the refused left comes at 0.5 s and the
    // last-page press at 1.1 s. That press is refused too but starts no new block, so the next
    // left works at once. The following right is refused at 0.9 s and accepted at 1.1 s.
    const Step steps[] = {
        {"left on the first page", &levelHandler::left, 1.1f, 0, false},
        {"right", &levelHandler::right, 0.5f, 1, true},
        {"left within the second", &levelHandler::left, 0.6f, 1, false},
        {"right on the last page", &levelHandler::right, 0.0f, 1, false},
        {"left", &levelHandler::left, 0.9f, 0, true},
        {"right within the second", &levelHandler::right, 0.2f, 0, false},
        {"right after the second", &levelHandler::right, 0.0f, 1, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (levels().*s.press)();
        // Everything is checked before the wait: the page, buttons and sound change within the
        // call itself. Checking the sound also stops it, so it cannot count for the next row.
        EXPECT_EQ(clicked(), s.sound);
        EXPECT_EQ(page(), s.page);
        EXPECT_EQ(interactable(leftBtn_), s.page == 1);
        EXPECT_EQ(interactable(rightBtn_), s.page == 0);
        seconds(s.thenWait);
    }
}

TEST_F(LevelSelectionTest, TheReadoutShowsTheLoadInWholePercent) {
    open(kLevels);
    auto load = std::make_shared<AsyncOperation>();
    // A hand-made operation stands in for a scene load. Setting both the handle and the flag, as a
    // started load would have them, lets the test choose the exact progress for each frame.
    levels().load = load;
    levels().startLoading = true;
    // The percentage is cut, not rounded: 0.257 gives 25% and 0.999 gives 99%, so 100% does not
    // appear before the load is done.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {0.5f, "50%"}, {0.257f, "25%"}, {0.999f, "99%"}};
    for (auto [progress, text] : cases) {
        load->setProgress(progress);
        frames(1);
        EXPECT_EQ(percent_->text, text) << progress;
    }
    load->finish();
    frames(1);
    EXPECT_EQ(percent_->text, "100%");
}

TEST_F(LevelSelectionTest, BackReturnsToThePreviousSceneAndTheBackKeyDoesNothing) {
    open(kLevels);
    pressBack();
    // The key leaves the scene unchanged, while goBack() moves one scene down in build order, to
    // the main menu.
    EXPECT_EQ(runtime_.activeSceneIndex(), kLevels);
    levels().goBack();
    EXPECT_TRUE(clicked());
    frames(1);
    EXPECT_EQ(runtime_.activeSceneIndex(), kMenu);
}

TEST_F(LevelSelectionTest, TheConsentPopupStoresOnlyThePrivacyAnswer) {
    setGrownUpGateOn(false);  // the link opens at once
    open(kLevels);
    levels().PrivacyPolicy();
    EXPECT_FALSE(clicked());
    EXPECT_TRUE(shown(levels().privacyBox));
    levels().acceptBtn();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(levels().privacyBox));
    EXPECT_EQ(store().getInt("Privacy"), 2);
    EXPECT_FALSE(store().hasKey("ConsentSet"));
    EXPECT_EQ(MobAdsNetwork::instance, nullptr);  // the adverts are the main menu's
    // Each answer closes the popup, so it is opened again before the next one.
    levels().PrivacyPolicy();
    levels().visiSite();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(levels().privacyBox));
    EXPECT_EQ(opener_->opened(),
              std::vector<std::string>{std::string(config::kPrivacyPageAddress)});
    // Stores a yes first, so that declining has something to take back: Privacy goes from 2 to 1,
    // ConsentSet from 1 to 2 and the grown-up's mark from 1 to 0.
    store().setInt("ConsentSet", 1);  // a grown-up's yes on the main menu
    store().setInt("adConsentByGrownUp", 1);
    levels().PrivacyPolicy();
    levels().declineBtn();
    EXPECT_TRUE(clicked());
    // Decline takes the accepted policy and the yes to picked adverts back.
    EXPECT_EQ(store().getInt("Privacy"), 1);
    EXPECT_EQ(store().getInt("ConsentSet"), 2);
    EXPECT_EQ(store().getInt("adConsentByGrownUp"), 0);
    EXPECT_FALSE(shown(levels().privacyBox));
}

TEST_F(LevelSelectionTest, VisitSiteAsksAGrownUpBeforeThePolicyOpens) {
    open(kLevels);
    levels().PrivacyPolicy();
    levels().visiSite();
    EXPECT_FALSE(shown(levels().privacyBox));
    ASSERT_TRUE(gateShowing());
    EXPECT_TRUE(opener_->opened().empty());
    // Closing the gate counts as a refusal: no page opens, and the visit must be started again
    // from the popup.
    tapGate(runtime_, "gateClose");
    EXPECT_FALSE(gateShowing());
    EXPECT_TRUE(opener_->opened().empty());

    levels().PrivacyPolicy();
    levels().visiSite();
    frames(1);
    answerGate(runtime_);
    // Exactly one address is expected, so the closed first attempt must not have left a page
    // waiting to open.
    EXPECT_EQ(opener_->opened(),
              std::vector<std::string>{std::string(config::kPrivacyPageAddress)});
    EXPECT_FALSE(store().hasKey("Privacy"));  // the gate answers nothing else
}

}  // namespace
}  // namespace tw::test
