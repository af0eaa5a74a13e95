/*
 * Drives the advert kit through initialising, loading, showing and closing, and checks both its
 * state and its event log. Requests are answered later, so a test makes a call, lets seconds()
 * pass and only then looks at the result. Loads count only after initialisation has succeeded, and
 * an interstitial has to be loaded again for every showing. Consent may change at any point and
 * decides which kind of advert is served.
 */
#include "kits/ads/ads_sdk.h"

#include "engine/platform/network.h"
#include "tests/support/connected_fixture.h"

namespace tw::test {
namespace {

class AdsTest : public ConnectedTest {
protected:
    // Fetches the system from the fixture's runtime, so repeated calls within one test reach the
    // same kit and its state.
    AdsSdk& sdk() { return runtime_.system<AdsSdk>(); }
};

TEST_F(AdsTest, ShowsNothingBeforeInitialisationCompletes) {
    AdsSdk& ads = sdk();
    ads.loadBanner("banner");
    ads.showBanner();
    ads.loadInterstitial("inter-1");
    EXPECT_FALSE(ads.showInterstitial());
    // An int tells three outcomes apart: -1 means the callback has not run, 0 that it reported
    // failure and 1 success.
    int result = -1;
    ads.initialize(AdConsent::Given, [&](bool ok) { result = ok; });
    // Initialisation has been asked for but has not finished, so this request is ignored just like
    // the earlier one.
    ads.showBanner();
    EXPECT_FALSE(ads.bannerVisible());
    seconds(0.3f);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(ads.consent(), AdConsent::Given);
    EXPECT_FALSE(ads.bannerLoaded());  // the early load was dropped
    EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(AdsTest, AnUnreachableDeviceCountsAsOffline) {
    setReachability(Reachability::Unreachable);
    // Starts as true, so the check for false also proves that the callback ran.
    bool result = true;
    sdk().initialize(AdConsent::Given, [&](bool ok) { result = ok; });
    seconds(1.0f);
    EXPECT_FALSE(result);
    EXPECT_FALSE(sdk().initialized());
}

TEST_F(AdsTest, FailsWhileOfflineAndSucceedsLater) {
    AdsSdk& ads = sdk();
    ads.setOnline(false);
    int calls = 0;
    bool last = true;
    // Both callers must get an answer although they share one attempt, hence two calls. Starting
    // from true makes a missing failure report show up.
    ads.initialize(AdConsent::Refused, [&](bool ok) { ++calls, last = ok; });
    ads.initialize(AdConsent::Refused, [&](bool ok) { ++calls, last = ok; });  // joins the first
    seconds(1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(last);
    EXPECT_FALSE(ads.initialized());
    ads.setOnline(true);
    // A failed attempt is not final, but it is not repeated by itself here: the game calls
    // initialize again once it is online.
    ads.initialize(AdConsent::Refused, [&](bool ok) { ++calls, last = ok; });
    seconds(1.0f);
    EXPECT_TRUE(last);
    // The log keeps its order and its failures, so the first attempt still stands at the front
    // after the later success.
    EXPECT_EQ(ads.events().front().kind, AdEventKind::InitializeFailed);
}

TEST_F(AdsTest, BannerAndInterstitialLifecycle) {
    AdsSdk& ads = sdk();
    ads.initialize(AdConsent::Given, nullptr);
    seconds(0.3f);
    ads.loadBanner("banner");
    ads.loadInterstitial("inter-1");
    runtime_.time().setTimeScale(0);  // adverts run in real time, also while paused
    seconds(0.5f);
    ads.showBanner();
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerRect().y, 0);
    EXPECT_EQ(ads.bannerRect().width, 1280);
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());

    ASSERT_TRUE(ads.interstitialReady());
    ASSERT_TRUE(ads.showInterstitial());
    EXPECT_FALSE(ads.showInterstitial());   // one at a time, and it is used up
    EXPECT_FALSE(ads.closeInterstitial());  // the close button is not there yet
    // The delay is the default, as nothing is configured here. Closing is refused at 4.9 seconds
    // and accepted at 5.0.
    seconds(4.9f);
    EXPECT_FALSE(ads.closeInterstitial());
    seconds(0.1f);  // five seconds, as the family rules allow at most
    EXPECT_TRUE(ads.closeInterstitial());
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.interstitialReady());

    std::vector<AdEventKind> kinds;
    for (const AdEvent& e : ads.events())
        kinds.push_back(e.kind);
    // The refused second showing and the two early closes leave no events. The two loads are the
    // banner's and the interstitial's, followed by the banner's shown and hidden, then the
    // interstitial's shown and closed.
    EXPECT_EQ(kinds, (std::vector<AdEventKind>{AdEventKind::Initialized, AdEventKind::Loaded,
                                               AdEventKind::Loaded, AdEventKind::Shown,
                                               AdEventKind::Hidden, AdEventKind::Shown,
                                               AdEventKind::Closed}));
}

TEST_F(AdsTest, LoadsMayFailToFillAndTheCloseButtonNeverWaitsPastFiveSeconds) {
    AdsSdk& ads = sdk();
    // A fill rate of 0 makes the load fail. The 30 seconds asked for are cut to five, as the
    // closing below shows: refused at 4.98, accepted at 5.00.
    ads.configure({.closeButtonAfterSeconds = 30.0f, .fillRate = 0.0f});
    ads.initialize(AdConsent::Given, nullptr);
    seconds(0.3f);
    ads.loadInterstitial("inter-1");
    seconds(0.5f);
    EXPECT_FALSE(ads.interstitialReady());
    EXPECT_EQ(ads.events().back().kind, AdEventKind::LoadFailed);

    // The delay is given again because members left out of the braces take their defaults.
    ads.configure({.closeButtonAfterSeconds = 30.0f, .fillRate = 1.0f});
    ads.loadInterstitial("inter-2");
    seconds(0.5f);
    ASSERT_TRUE(ads.showInterstitial());
    seconds(4.98f);
    EXPECT_FALSE(ads.canCloseInterstitial());
    seconds(0.02f);
    EXPECT_TRUE(ads.closeInterstitial());
}

TEST_F(AdsTest, WithoutConsentEveryAdvertIsChildDirectedAndTheRecordSaysWhichKindItWas) {
    // The consent changes along the way, as a grown-up's yes or a no does.
    struct Step {
        AdConsent consent;
        AdKind served;
    };
    const Step steps[] = {{AdConsent::Unknown, AdKind::ChildDirected},
                          {AdConsent::Refused, AdKind::ChildDirected},
                          {AdConsent::Given, AdKind::Personalised},
                          {AdConsent::Refused, AdKind::ChildDirected}};
    AdsSdk& ads = sdk();
    // With no delay an interstitial can be shown and closed in the same step, without time passing
    // in between.
    ads.configure({.closeButtonAfterSeconds = 0.0f});
    ads.initialize(AdConsent::Unknown, nullptr);
    seconds(0.4f);
    // The banner is loaded once, under unknown consent, and shown four times. The third showing is
    // still expected to be personalised, so the kind follows the consent at showing, not at
    // loading.
    ads.loadBanner("banner");
    seconds(0.6f);
    std::vector<AdKind> banners, interstitials;
    for (const Step& step : steps) {
        // Consent is set before the interstitial is loaded, so its load and its showing fall under
        // the same answer.
        ads.setConsent(step.consent);
        EXPECT_EQ(ads.serving(), step.served);
        ads.showBanner();
        ads.hideBanner();
        ads.loadInterstitial("inter");
        seconds(0.6f);
        ASSERT_TRUE(ads.showInterstitial());
        ASSERT_TRUE(ads.closeInterstitial());
    }
    for (const AdEvent& e : ads.events()) {
        // Only a showing has served anything, so loads, hides and closes must record no kind.
        if (e.kind != AdEventKind::Shown) {
            EXPECT_EQ(e.served, AdKind::None);
            continue;
        }
        (e.format == AdFormat::Banner ? banners : interstitials).push_back(e.served);
    }
    const std::vector<AdKind> expected = {AdKind::ChildDirected, AdKind::ChildDirected,
                                          AdKind::Personalised, AdKind::ChildDirected};
    EXPECT_EQ(banners, expected);
    EXPECT_EQ(interstitials, expected);
}

TEST_F(AdsTest, ABannerAskedForDuringItsLoadShowsWhenLoaded) {
    AdsSdk& ads = sdk();
    ads.initialize(AdConsent::Given, [](bool) {});
    seconds(0.4f);
    ads.loadBanner("banner");
    // The request is remembered because a load is under way. Before initialisation the same call
    // is forgotten.
    ads.showBanner();
    EXPECT_FALSE(ads.bannerVisible());
    seconds(0.6f);
    EXPECT_TRUE(ads.bannerVisible());

    ads.hideBanner();
    ads.loadBanner("banner");
    ads.showBanner();
    ads.hideBanner();  // hidden again before the load completes: stays hidden
    seconds(0.6f);
    EXPECT_FALSE(ads.bannerVisible());
}

}  // namespace
}  // namespace tw::test
