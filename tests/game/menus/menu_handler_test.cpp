#include "game/menus/menu_handler.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/screen.h"
#include "game/core/app_config.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/game/services/gate_driver.h"

namespace tw::test {
namespace {

class MainMenuTest : public MenuTest {
protected:
    menuHandler& menu() { return *menu_; }
    MobAdsNetwork& ads() { return *MobAdsNetwork::instance; }
    void consentGiven() {
        store().setInt("Privacy", 2);
        store().setInt("ConsentSet", 1);
    }
};

TEST_F(MainMenuTest, FirstStartAsksForConsentAndStartsNoAdverts) {
    open(kMenu);
    EXPECT_EQ(store().getInt("increaseCrLevel"), 1);
    EXPECT_EQ(store().getInt("levelPassed"), 1);
    EXPECT_TRUE(shown(menu().privacyBox));
    EXPECT_FALSE(shown(menu().playBox));
    EXPECT_FALSE(shown(menu().contiBtn));
    EXPECT_TRUE(menu().IsPrivacyHidden);
    EXPECT_FLOAT_EQ(music_->volume, 1.0f);
    pressBack();  // ignored while the popup shows
    EXPECT_FALSE(shown(menu().exitBox));
    seconds(2.0f);
    EXPECT_FALSE(ads().initialized);
    EXPECT_TRUE(sdk().events().empty());
}

TEST_F(MainMenuTest, DeclineClosesThePopupUntilTheNextStart) {
    open(kMenu);
    menu().declineBtn();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(menu().privacyBox));
    EXPECT_TRUE(shown(menu().playBox));
    EXPECT_FALSE(shown(menu().contiBtn));
    EXPECT_FALSE(menu().IsPrivacyHidden);
    EXPECT_FALSE(store().hasKey("ConsentSet"));
    EXPECT_FALSE(store().hasKey("Privacy"));
    seconds(1.0f);
    EXPECT_FALSE(ads().initialized);
    open(kMenu);
    EXPECT_TRUE(shown(menu().privacyBox));
    EXPECT_FALSE(shown(menu().playBox));
}

TEST_F(MainMenuTest, AcceptStartsTheAdvertsAndAsksForTheBannerHalfASecondLater) {
    open(kMenu);
    menu().acceptBtn();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(store().getInt("ConsentSet"), 1);
    EXPECT_EQ(store().getInt("Privacy"), 2);
    EXPECT_FALSE(shown(menu().privacyBox));
    EXPECT_TRUE(shown(menu().playBox));
    EXPECT_FALSE(shown(menu().contiBtn));  // as the start left it
    EXPECT_FALSE(menu().IsPrivacyHidden);
    seconds(0.45f);
    EXPECT_TRUE(ads().initialized);
    EXPECT_FALSE(sdk().bannerVisible());
    seconds(0.1f);  // 0.5 s after consent, before the start's own request at 0.7 s
    EXPECT_TRUE(sdk().bannerVisible());
    EXPECT_EQ(sdk().consent(), AdConsent::Given);
    open(kMenu);  // later visits: no popup
    EXPECT_FALSE(shown(menu().privacyBox));
    EXPECT_TRUE(shown(menu().playBox));
}

class MenuConsentTest : public MainMenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuConsentTest, StoredConsentOneOrTwoStartsTheAdvertsAndTheBannerAt07Seconds) {
    const int consent = GetParam();
    store().setInt("Privacy", 2);
    if (consent >= 0) store().setInt("ConsentSet", consent);
    open(kMenu);
    EXPECT_FALSE(shown(menu().privacyBox));
    EXPECT_TRUE(shown(menu().contiBtn));
    const bool starts = consent == 1 || consent == 2;
    seconds(0.64f);  // 0.68 s after the start
    EXPECT_EQ(ads().initialized, starts);
    EXPECT_FALSE(sdk().bannerVisible());
    seconds(0.1f);
    EXPECT_EQ(sdk().bannerVisible(), starts);
}

INSTANTIATE_TEST_SUITE_P(StoredConsent, MenuConsentTest, ::testing::Values(-1, 0, 1, 2, 3));

TEST_F(MainMenuTest, HideConsentRecordsConsentOnlyForOneOrTwo) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (auto [num, recorded] : cases) {
        store().deleteAll();
        open(kMenu);
        menu().newPrivacy->setActive(true);
        menu().HideConsent(num);
        EXPECT_EQ(store().hasKey("ConsentSet"), recorded) << num;
        EXPECT_EQ(store().getInt("Privacy"), 2) << num;
        EXPECT_FALSE(shown(menu().newPrivacy)) << num;
        EXPECT_TRUE(shown(menu().playBox)) << num;
        EXPECT_FALSE(menu().IsPrivacyHidden) << num;
    }
    seconds(0.5f);
    EXPECT_TRUE(ads().initialized);  // started whatever num was
}

TEST_F(MainMenuTest, PlayStartsLevelOneWithTheBarAndAnInterstitial) {
    consentGiven();
    store().setInt("currentLevel", 5);
    open(kMenu);
    seconds(0.5f);
    ASSERT_TRUE(sdk().interstitialReady());
    menu().playFunc();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(store().getInt("currentLevel"), 1);
    EXPECT_FALSE(shown(menu().playBox));
    EXPECT_TRUE(shown(menu().loading));
    EXPECT_TRUE(menu().startLoading);
    EXPECT_TRUE(sdk().interstitialShowing());
    EXPECT_EQ(ads().nextInterstitialIndex(), 2u);  // the next one is loading
    pressBack();  // ignored while loading; two frames of the load go by
    ASSERT_FALSE(menu().load->isDone());
    EXPECT_FALSE(shown(menu().exitBox));
    // The bar shows the progress as the frame's update saw it.
    EXPECT_GT(bar_->fillAmount(), 0.0f);
    EXPECT_LE(bar_->fillAmount(), menu().load->progress());
    finishLoad(menu().load);
    EXPECT_EQ(runtime_.activeSceneIndex(), kLevels);
}

TEST_F(MainMenuTest, ContinueMovesOnOnlyAfterAWinNotYetClaimed) {
    struct Case {
        const char* when;
        int increase, passed, current;  // stored before Continue
        int expectedCurrent, expectedPassed;
    };
    const Case cases[] = {
        {"after a win", 1, 2, 3, 4, 1},
        {"after the next-level button", 2, 2, 4, 4, 2},
        {"with no win since", 1, 1, 3, 3, 1},
        {"on a fresh store", 0, 0, 0, 0, 1},
        {"after the last level", 1, 2, 8, 8, 1},  // no level after it: the last stays
        {"with a level past any stored", 1, 2, INT_MAX, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        store().deleteAll();
        store().setInt("Privacy", 2);
        if (c.increase) store().setInt("increaseCrLevel", c.increase);
        if (c.passed) store().setInt("levelPassed", c.passed);
        if (c.current) store().setInt("currentLevel", c.current);
        open(kMenu);
        menu().Continue();
        EXPECT_TRUE(clicked());
        EXPECT_EQ(store().getInt("currentLevel"), c.expectedCurrent);
        EXPECT_EQ(store().getInt("levelPassed"), c.expectedPassed);
        EXPECT_TRUE(shown(menu().loading));
        finishLoad(menu().load);
        EXPECT_EQ(runtime_.activeSceneIndex(), kLevels);
    }
}

TEST_F(MainMenuTest, TheBackKeyAsksBeforeQuitting) {
    consentGiven();
    open(kMenu);
    pressBack();
    EXPECT_TRUE(shown(menu().exitBox));
    EXPECT_FALSE(shown(menu().playBox));
    EXPECT_FALSE(clicked());  // the popup opens without a sound
    pressBack();              // held again: the quit popup stays
    EXPECT_TRUE(shown(menu().exitBox));
    menu().noFunc();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(menu().exitBox));
    EXPECT_TRUE(shown(menu().playBox));
    EXPECT_FALSE(runtime_.quitRequested());
    pressBack();
    menu().Yesfunc();
    EXPECT_TRUE(runtime_.quitRequested());
}

TEST_F(MainMenuTest, ThePrivacyButtonReopensThePopupAndVisitSiteOpensThePolicy) {
    consentGiven();
    setGrownUpGateOn(false);  // the link opens at once
    open(kMenu);
    menu().PrivacyPolicy();
    EXPECT_TRUE(clicked());
    EXPECT_TRUE(shown(menu().privacyBox));
    EXPECT_FALSE(shown(menu().playBox));
    EXPECT_TRUE(menu().IsPrivacyHidden);
    menu().visiSite();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(opener_->opened(),
              std::vector<std::string>{std::string(config::kPrivacyPageAddress)});
    EXPECT_TRUE(shown(menu().privacyBox));  // stays open
}

TEST_F(MainMenuTest, VisitSiteAsksAGrownUpBeforeThePolicyOpens) {
    open(kMenu);  // first start: the consent popup shows
    menu().visiSite();
    EXPECT_TRUE(clicked());
    ASSERT_TRUE(gateShowing());
    EXPECT_TRUE(opener_->opened().empty());
    answerGateWrongly(runtime_);
    EXPECT_FALSE(gateShowing());
    EXPECT_TRUE(opener_->opened().empty());
    EXPECT_TRUE(shown(menu().privacyBox));  // the consent is still to answer

    waitOutGate(runtime_);
    menu().visiSite();
    ASSERT_TRUE(gateShowing());
    frames(1);
    answerGate(runtime_);
    EXPECT_EQ(opener_->opened(),
              std::vector<std::string>{std::string(config::kPrivacyPageAddress)});
    EXPECT_FALSE(store().hasKey("ConsentSet"));  // the gate answers nothing else
}

TEST_F(MainMenuTest, TheMenuKeepsTheScreenInLandscape) {
    open(kMenu);
    screen::setOrientation(ScreenOrientation::Portrait);
    frames(1);
    EXPECT_EQ(screen::orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace tw::test
