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
    // The privacy policy accepted on an earlier visit.
    void consentGiven() { store().setInt("Privacy", 2); }
    // Advert events of the SDK of one kind, and which kind of advert each shown one was.
    std::vector<AdKind> served(AdFormat format) {
        std::vector<AdKind> kinds;
        for (const AdEvent& e : sdk().events())
            if (e.kind == AdEventKind::Shown && e.format == format) kinds.push_back(e.served);
        return kinds;
    }
};

TEST_F(MainMenuTest, FirstStartAsksForConsentAndStartsNoAdverts) {
    open(kMenu);
    EXPECT_EQ(store().getInt("increaseCrLevel"), 1);
    EXPECT_EQ(store().getInt("levelPassed"), 1);
    EXPECT_TRUE(shown(menu().privacyBox));
    EXPECT_FALSE(shown(menu().playBox));
    // shown() looks at the object's own flag, so Continue is switched off itself and not merely
    // hidden along with playBox, its parent.
    EXPECT_FALSE(shown(menu().contiBtn));
    EXPECT_TRUE(menu().IsPrivacyHidden);
    EXPECT_FLOAT_EQ(music_->volume, 1.0f);
    pressBack();  // ignored while the popup shows
    EXPECT_FALSE(shown(menu().exitBox));
    // Long enough for the 0.1 s initialisation and the 0.7 s banner request, so an advert start
    // would have shown by now.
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
    // Declining stored nothing, so the rebuilt menu finds no answer and asks again.
    open(kMenu);
    EXPECT_TRUE(shown(menu().privacyBox));
    EXPECT_FALSE(shown(menu().playBox));
}

TEST_F(MainMenuTest, AcceptIsThePolicyOnlyAndItsAdvertsAreNotPickedForThePlayer) {
    open(kMenu);
    menu().acceptBtn();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(store().getInt("Privacy"), 2);
    EXPECT_FALSE(store().hasKey("ConsentSet"))
        << "one tap on Accept is no consent to picked adverts";
    EXPECT_FALSE(shown(menu().privacyBox));
    EXPECT_TRUE(shown(menu().playBox));
    EXPECT_FALSE(shown(menu().contiBtn));  // as the start left it
    EXPECT_FALSE(menu().IsPrivacyHidden);
    seconds(0.45f);
    EXPECT_TRUE(ads().initialized);
    EXPECT_FALSE(sdk().bannerVisible());
    seconds(0.1f);  // 0.5 s after consent, before the start's own request at 0.7 s
    EXPECT_TRUE(sdk().bannerVisible());
    EXPECT_EQ(sdk().consent(), AdConsent::Unknown);
    EXPECT_EQ(served(AdFormat::Banner), std::vector<AdKind>{AdKind::ChildDirected});
    open(kMenu);  // later visits: no popup
    EXPECT_FALSE(shown(menu().privacyBox));
    EXPECT_TRUE(shown(menu().playBox));
}

// What an earlier visit stored, and what the menu's start makes of it: the adverts start once
// the policy was accepted, picked for the player only with a grown-up's recorded yes (a
// "ConsentSet" 1 of an earlier build, which one tap of a child gave, is not one).
struct StoredAnswers {
    const char* name;
    int privacy, consentSet, byGrownUp;  // -1: absent
    bool starts;
    AdConsent consent;
};

class MenuConsentTest : public MainMenuTest, public ::testing::WithParamInterface<StoredAnswers> {};

TEST_P(MenuConsentTest, TheAcceptedPolicyStartsTheAdvertsAndTheBannerAt07Seconds) {
    const StoredAnswers& c = GetParam();
    for (auto [key, value] :
         {std::pair{"Privacy", c.privacy}, std::pair{"ConsentSet", c.consentSet},
          std::pair{"adConsentByGrownUp", c.byGrownUp}}) {
        if (value >= 0) store().setInt(key, value);
    }
    open(kMenu);
    EXPECT_EQ(shown(menu().privacyBox), c.privacy != 2);
    seconds(0.64f);  // 0.68 s after the start
    EXPECT_EQ(ads().initialized, c.starts);
    EXPECT_FALSE(sdk().bannerVisible());
    seconds(0.1f);
    EXPECT_EQ(sdk().bannerVisible(), c.starts);
    if (c.starts) {
        EXPECT_EQ(sdk().consent(), c.consent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StoredConsent, MenuConsentTest,
    ::testing::Values(StoredAnswers{"nothing", -1, -1, -1, false, AdConsent::Unknown},
                      StoredAnswers{"policy", 2, -1, -1, true, AdConsent::Unknown},
                      StoredAnswers{"oneTapOfAnEarlierBuild", 2, 1, -1, true, AdConsent::Refused},
                      StoredAnswers{"grownUpsYes", 2, 1, 1, true, AdConsent::Given},
                      StoredAnswers{"grownUpsNo", 2, 2, 0, true, AdConsent::Refused},
                      StoredAnswers{"consentWithoutThePolicy", 1, 1, 1, false, AdConsent::Given},
                      StoredAnswers{"consentSetTwoAlone", -1, 2, -1, false, AdConsent::Refused}),
    [](const ::testing::TestParamInfo<StoredAnswers>& stored) { return stored.param.name; });

TEST_F(MainMenuTest, NoToPickedAdvertsMeansNoAndStartsNothing) {
    for (int num : {0, 3, -1}) {
        SCOPED_TRACE(num);
        store().deleteAll();
        open(kMenu);
        menu().advertChoice();
        EXPECT_TRUE(shown(menu().newPrivacy));
        EXPECT_FALSE(shown(menu().privacyBox));
        menu().HideConsent(num);
        EXPECT_FALSE(gateShowing());
        EXPECT_NE(store().getInt("ConsentSet"), 1);
        EXPECT_FALSE(store().hasKey("Privacy")) << "No answers nothing about the policy";
        EXPECT_FALSE(shown(menu().newPrivacy));
        EXPECT_TRUE(shown(menu().playBox));
        EXPECT_FALSE(menu().IsPrivacyHidden);
        seconds(1.0f);
        EXPECT_FALSE(ads().initialized);
    }
}

TEST_F(MainMenuTest, YesToPickedAdvertsIsAGrownUpsAnswerBehindTheGate) {
    for (int num : {1, 2}) {
        SCOPED_TRACE(num);
        store().deleteAll();
        runtime_.system<GrownUpQuestions>().forget();
        open(kMenu);
        ads().consentChanged();  // the store was emptied behind the game's back
        menu().advertChoice();
        menu().HideConsent(num);
        ASSERT_TRUE(gateShowing());
        EXPECT_FALSE(store().hasKey("ConsentSet"));
        frames(1);
        tapGate(runtime_, "gateClose");  // a child closes it: nothing said
        EXPECT_FALSE(store().hasKey("ConsentSet"));
        EXPECT_TRUE(shown(menu().newPrivacy));
        menu().HideConsent(num);
        frames(1);
        answerGateWrongly(runtime_);  // a child's guess: nothing said
        EXPECT_FALSE(store().hasKey("ConsentSet"));
        EXPECT_TRUE(shown(menu().newPrivacy));
        seconds(1.0f);
        EXPECT_NE(sdk().consent(), AdConsent::Given);

        waitOutGate(runtime_);
        menu().HideConsent(num);
        frames(1);
        answerGate(runtime_);
        EXPECT_EQ(store().getInt("ConsentSet"), 1);
        EXPECT_EQ(store().getInt("adConsentByGrownUp"), 1);
        EXPECT_EQ(store().getInt("Privacy"), 2);
        EXPECT_FALSE(shown(menu().newPrivacy));
        EXPECT_TRUE(shown(menu().playBox));
        seconds(0.6f);
        EXPECT_TRUE(ads().initialized);
        EXPECT_EQ(sdk().consent(), AdConsent::Given);
        EXPECT_EQ(served(AdFormat::Banner).back(), AdKind::Personalised);
    }
}

TEST_F(MainMenuTest, DeclineTakesAnEarlierAcceptAndAGrownUpsYesBack) {
    consentGiven();
    store().setInt("ConsentSet", 1);
    store().setInt("adConsentByGrownUp", 1);
    open(kMenu);
    seconds(1.0f);
    ASSERT_TRUE(sdk().bannerVisible());
    EXPECT_EQ(sdk().consent(), AdConsent::Given);
    menu().PrivacyPolicy();
    menu().declineBtn();
    EXPECT_EQ(store().getInt("Privacy"), 1);
    EXPECT_EQ(store().getInt("ConsentSet"), 2);
    EXPECT_EQ(store().getInt("adConsentByGrownUp"), 0);
    EXPECT_EQ(sdk().consent(), AdConsent::Refused);
    EXPECT_FALSE(sdk().bannerVisible());
    // No advert of any kind after that, in this visit or the next.
    const std::size_t shownBefore = served(AdFormat::Banner).size();
    ads().showBanner();
    ads().ShowInterstitial();
    EXPECT_FALSE(sdk().bannerVisible());
    EXPECT_FALSE(sdk().interstitialShowing());
    open(kMenu);
    EXPECT_TRUE(shown(menu().privacyBox));
    seconds(1.0f);
    EXPECT_EQ(served(AdFormat::Banner).size(), shownBefore);
}

TEST_F(MainMenuTest, PlayStartsLevelOneWithTheBarAndNoAdvertOnTheWay) {
    consentGiven();
    store().setInt("currentLevel", 5);
    runtime_.run(1, static_cast<float>(MobAdsNetwork::kQuietStartSeconds));  // a while later
    open(kMenu);
    seconds(0.5f);
    ASSERT_TRUE(sdk().interstitialReady());
    menu().playFunc();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(store().getInt("currentLevel"), 1);
    EXPECT_FALSE(shown(menu().playBox));
    EXPECT_TRUE(shown(menu().loading));
    EXPECT_TRUE(menu().startLoading);
    // Play asks for a full-screen advert on the way to the next screen: the family rules
    // refuse it, and the one loaded waits for a break in play.
    EXPECT_FALSE(sdk().interstitialShowing());
    EXPECT_TRUE(sdk().interstitialReady());
    EXPECT_EQ(ads().refusedInterstitials(), 1);
    EXPECT_EQ(ads().nextInterstitialIndex(), 1u);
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
    pressBack();              // a second press takes the question back, as No does
    EXPECT_FALSE(shown(menu().exitBox));
    EXPECT_TRUE(shown(menu().playBox));
    EXPECT_TRUE(clicked());
    pressBack();
    ASSERT_TRUE(shown(menu().exitBox));
    menu().noFunc();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(menu().exitBox));
    EXPECT_TRUE(shown(menu().playBox));
    EXPECT_FALSE(runtime_.quitRequested());
    pressBack();
    menu().Yesfunc();
    EXPECT_TRUE(runtime_.quitRequested());
}

TEST_F(MainMenuTest, TheQuitPopupStaysWhileTheBackKeyThatOpenedItIsHeld) {
    consentGiven();
    open(kMenu);
    auto& script = runtime_.system<InputSystem>().scripted();
    const int f = runtime_.time().frameCount() + 1;
    script.at(f).keyDown(Key::Escape);
    script.at(f + 20).keyUp(Key::Escape);
    frames(2);
    ASSERT_TRUE(shown(menu().exitBox));
    menu().noFunc();  // No pressed while the key is still held
    frames(2);
    EXPECT_TRUE(shown(menu().exitBox)) << "held: the question stays";
    frames(20);
    EXPECT_TRUE(shown(menu().exitBox)) << "let go: it stays until answered or pressed again";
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
    // A change of orientation made outside the menu is undone within one frame.
    screen::setOrientation(ScreenOrientation::Portrait);
    frames(1);
    EXPECT_EQ(screen::orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace tw::test
