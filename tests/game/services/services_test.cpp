/*
 * Checks the services that live for a whole run: adverts, consent, the store link, analytics and
 * background music. Most tests add a service to a scene, call it as the game would, and read the
 * result from the SDK's event log or state. The advert tests depend on order: the privacy setting
 * comes first, then InitializeAds, then time for the banner and the first interstitial to load.
 * Much of the behaviour is about real seconds, so tests either step through short stretches or
 * jump minutes in a single long frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/browser.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/ui_driver.h"
#include "game/core/app_config.h"
#include "game/services/analytics_script.h"
#include "game/services/background_music.h"
#include "game/services/grown_up_gate.h"
#include "game/services/interstitial_panel.h"
#include "game/services/mob_ads_network.h"
#include "kits/ads/ads_sdk.h"
#include "kits/analytics/analytics_sdk.h"
#include "tests/support/connected_fixture.h"

namespace tw::test {
namespace {

// Two scenes; the first holds the advertising service, as the main menu does.
class ServicesTest : public ConnectedTest {
protected:
    // Accepting the policy is the starting state because the advert service won't start without
    // it. A test about refusal sets the value back to 1 itself. Both scenes are empty, so whatever
    // is found after a load has survived it.
    ServicesTest() {
        runtime_.settings().setInt("Privacy", 2);  // the player accepted the privacy policy
        runtime_.sceneList().add("menu", [](Scene&) {});
        runtime_.sceneList().add("mission", [](Scene&) {});
    }

    // Only adds the component; InitializeAds is left to the test, so the state before
    // initialisation can be checked too.
    MobAdsNetwork& makeService() { return scene().create("ads").addComponent<MobAdsNetwork>(); }
    AdsSdk& sdk() { return runtime_.system<AdsSdk>(); }
    // Counts over the whole log since the start of the test, so a result of 1 also rules out a
    // second event much earlier.
    int countEvents(AdEventKind kind) {
        int n = 0;
        for (const AdEvent& e : runtime_.system<AdsSdk>().events())
            n += e.kind == kind;
        return n;
    }
};

// The first service outlives the load of scene 1 and stays the shared instance. A later copy is
// removed within a frame together with its object, which is why the look-up by name finds nothing.
TEST_F(ServicesTest, OneServiceSurvivesLoadsAndALaterCopyGoes) {
    MobAdsNetwork& ads = makeService();
    EXPECT_EQ(MobAdsNetwork::instance, &ads);
    runtime_.loadScene(1);
    frames(1);
    ASSERT_EQ(MobAdsNetwork::instance, &ads);
    scene().create("ads copy").addComponent<MobAdsNetwork>();
    frames(1);
    EXPECT_EQ(MobAdsNetwork::instance, &ads);
    EXPECT_EQ(runtime_.find("ads copy"), nullptr);
}

// The refusal comes before the SDK is asked, so the log is empty and doesn't even hold a failed
// attempt.
TEST_F(ServicesTest, NothingStartsBeforeThePrivacyPolicyIsAccepted) {
    runtime_.settings().setInt("Privacy", 1);
    MobAdsNetwork& ads = makeService();
    ads.InitializeAds();
    seconds(1.0f);
    EXPECT_FALSE(ads.initialized);
    EXPECT_TRUE(sdk().events().empty());
}

// The second call arrives while the first is still under way and the third after it has finished;
// neither may start the SDK again. The early showBanner isn't remembered, so the banner ends up
// loaded but invisible.
TEST_F(ServicesTest, InitialisesOnceAndLoadsTheBannerAndFirstInterstitial) {
    runtime_.settings().setInt("ConsentSet", 1);
    runtime_.settings().setInt("adConsentByGrownUp", 1);
    MobAdsNetwork& ads = makeService();
    ads.showBanner();  // before initialisation: nothing
    ads.InitializeAds();
    ads.InitializeAds();
    seconds(1.0f);
    EXPECT_TRUE(ads.initialized);
    EXPECT_EQ(sdk().consent(), AdConsent::Given);
    EXPECT_EQ(countEvents(AdEventKind::Initialized), 1);
    EXPECT_TRUE(sdk().bannerLoaded());
    EXPECT_FALSE(sdk().bannerVisible());
    EXPECT_TRUE(sdk().interstitialReady());
    ads.InitializeAds();  // nothing once initialised
    seconds(1.0f);
    EXPECT_EQ(countEvents(AdEventKind::Initialized), 1);
}

// Uses a fresh runtime per case, because a key that is absent has to be truly absent and not left
// over. Only 1 together with a grown-up's 1 gives consent; no stored choice at all is Unknown, and
// any other choice is a refusal, even 7 with a yes.
TEST(ServicesConsentTest, TheAdvertConsentReachesTheSdkGivenOnlyWithAGrownUpsYes) {
    setReachability(Reachability::Reachable);
    const struct {
        int consentSet;  // -1: absent
        int byGrownUp;   // -1: absent
        AdConsent expected;
    } cases[] = {{-1, -1, AdConsent::Unknown}, {1, 1, AdConsent::Given},
                 {1, -1, AdConsent::Refused},  // one tap of an earlier build
                 {1, 0, AdConsent::Refused},   {2, -1, AdConsent::Refused},
                 {0, -1, AdConsent::Refused},  {7, 1, AdConsent::Refused}};
    for (const auto& c : cases) {
        // Declared outside the inner block, so the runtime that keeps its files there is destroyed
        // before the folder is.
        const TempFolder folder;
        {
            Runtime fresh(RuntimeTest::makeDef(folder.path()));
            fresh.settings().setInt("Privacy", 2);
            if (c.consentSet >= 0) fresh.settings().setInt("ConsentSet", c.consentSet);
            if (c.byGrownUp >= 0) fresh.settings().setInt("adConsentByGrownUp", c.byGrownUp);
            fresh.activeScene().create("ads").addComponent<MobAdsNetwork>().InitializeAds();
            fresh.runFor(1.0f, 0.02f);
            EXPECT_EQ(fresh.system<AdsSdk>().consent(), c.expected)
                << c.consentSet << " " << c.byGrownUp;
        }
    }
    // Reachability is set outside the runtime and would carry over into later tests. No fixture is
    // used here, so the test puts it back itself.
    setReachability(Reachability::Detect);
}

// Five calls while offline must share one retry, which comes at 5, 10 and 15 s. Being back online
// isn't noticed in between: the connection returns at 12 s, nothing has happened at 14.9 s, and by
// 15.9 s the service has started.
TEST_F(ServicesTest, OfflineRetriesEveryFiveRealSecondsWithOneRetryPending) {
    setReachability(Reachability::Unreachable);
    MobAdsNetwork& ads = makeService();
    runtime_.time().setTimeScale(0);  // real seconds count even while the game is frozen
    for (int i = 0; i < 5; ++i)
        ads.InitializeAds();
    seconds(12.0f);
    EXPECT_FALSE(ads.initialized);
    EXPECT_EQ(countEvents(AdEventKind::InitializeFailed), 0);  // never asked while offline
    setReachability(Reachability::Reachable);
    seconds(2.9f);  // the retry at 15 s is still ahead
    EXPECT_FALSE(ads.initialized);
    seconds(1.0f);
    EXPECT_TRUE(ads.initialized);
    EXPECT_EQ(countEvents(AdEventKind::Initialized), 1);
}

TEST_F(ServicesTest, BannerAndInterstitialsAfterInitialisation) {
    MobAdsNetwork& ads = makeService();
    // Both calls come before initialisation and must leave no trace: nothing shown, and no unit
    // used up from the rotation.
    ads.ShowInterstitial();
    ads.LoadInterstitial();
    EXPECT_EQ(countEvents(AdEventKind::Shown), 0);
    EXPECT_EQ(ads.nextInterstitialIndex(), 0u);
    ads.InitializeAds();
    seconds(1.0f);
    ads.showBanner();
    EXPECT_TRUE(sdk().bannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(sdk().bannerVisible());

    // Units are taken in turn and start again at the first after the last.
    const auto& units = config::kInterstitialUnitIds;
    std::vector<std::string> loaded;
    for (const AdEvent& e : sdk().events())
        if (e.kind == AdEventKind::Loaded && e.format == AdFormat::Interstitial)
            loaded.push_back(e.unitId);
    // Initialising has already loaded one interstitial from the first unit, so the index points at
    // the second when the loop begins.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], units[0]);
    // A load while one waits to be shown changes nothing.
    ads.LoadInterstitial();
    EXPECT_EQ(ads.nextInterstitialIndex(), 1u);
    for (std::size_t i = 1; i <= units.size(); ++i) {
        // One frame as long as the spacing, which makes the next advert due without stepping
        // through minutes. The first jump has to get past the quiet start as well.
        runtime_.run(1, static_cast<float>(MobAdsNetwork::kSpacingSeconds));
        ads.ShowInterstitial();
        ASSERT_TRUE(sdk().interstitialShowing()) << i;
        // Called while an advert is showing, so none is waiting and the next unit is taken. With
        // three units, for example, the index would read 2, 0 and 1 over the rounds.
        ads.LoadInterstitial();
        EXPECT_EQ(ads.nextInterstitialIndex(), (i + 1) % units.size()) << i;
        // The close is allowed only after five seconds on screen, so closing sooner would fail the
        // assertion.
        seconds(5.0f);
        ASSERT_TRUE(sdk().closeInterstitial());
        seconds(1.0f);
    }
}

// The family rules for full-screen adverts: each asked for at a moment of the run, and whether
// it shows.
TEST_F(ServicesTest, FullScreenAdvertsKeepToTheFamilyRules) {
    MobAdsNetwork& ads = makeService();
    ads.InitializeAds();
    seconds(1.0f);
    ASSERT_TRUE(sdk().interstitialReady());
    GameObject& rateUs = scene().create({.name = "rateUsPopup", .active = false});
    struct Moment {
        const char* name;
        double at;  // real seconds into the run
        bool rateUsShowing;
        AdvertMoment moment;
        bool shows;
    };
    constexpr AdvertMoment kBreak = AdvertMoment::Break;
    // Times count from the start of the run and must rise. The spacing runs from an advert's end:
    // one shown at 182 and closed 6 s later ends at 188, so 366.5 is 178.5 s after it and refused,
    // while 368.5 is 180.5 s after it and allowed. At 560 the spacing has long passed, so the
    // prompt alone is the reason to refuse.
    const Moment moments[] = {
        {"at once", 2, false, kBreak, false},
        {"just before three minutes", 179, false, kBreak, false},
        {"after three minutes, on the way to another screen", 181, false, AdvertMoment::Navigation,
         false},
        {"after three minutes, at a break", 182, false, kBreak, true},
        {"two minutes after it", 306, false, kBreak, false},
        {"just under three minutes after its end", 366.5, false, kBreak, false},  // ended at 188
        {"three minutes after its end", 368.5, false, kBreak, true},
        {"three minutes later, with the rate-us prompt", 560, true, kBreak, false},
        {"the prompt answered", 561, false, kBreak, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        // Jumps to the row's time in one frame; from 306.5 to 366.5 that is a step of 60 s. The
        // lower limit of 0.02 keeps the step positive should the previous row have run past this
        // one's time.
        runtime_.run(1,
                     std::max(0.02f, static_cast<float>(m.at - runtime_.time().realtimeExact())));
        rateUs.setActive(m.rateUsShowing);
        const int refusedBefore = ads.refusedInterstitials();
        ads.ShowInterstitial(m.moment);
        // After an advert shows, this fetches the next one. After a refusal the loaded advert is
        // still waiting, and the call changes nothing.
        ads.LoadInterstitial();
        EXPECT_EQ(sdk().interstitialShowing(), m.shows);
        EXPECT_EQ(InterstitialPanel::showing() != nullptr, m.shows);
        // A refusal raises the counter by exactly one and a shown advert leaves it alone, so the
        // rows also prove that the rules refused and not an empty slot.
        EXPECT_EQ(ads.refusedInterstitials(), refusedBefore + (m.shows ? 0 : 1));
        if (m.shows) {
            seconds(6.0f);
            ASSERT_TRUE(sdk().closeInterstitial());
            frames(2);
            EXPECT_EQ(InterstitialPanel::showing(), nullptr);
        }
        seconds(0.5f);  // the next one loads
    }
}

// However quickly the wins come, no more than four full-screen adverts show in any twenty
// minutes: the spacing alone would let a fifth and a sixth in.
TEST_F(ServicesTest, NoMoreThanFourFullScreenAdvertsInTwentyMinutes) {
    MobAdsNetwork& ads = makeService();
    ads.InitializeAds();
    // Skips the quiet start, so that what follows is limited by the spacing and the window alone.
    runtime_.run(1, static_cast<float>(MobAdsNetwork::kQuietStartSeconds));
    std::vector<double> shown;
    // A round lasts a little over three minutes, so twelve run for more than half an hour. That is
    // long enough for the window to fill, refuse, and let adverts in again.
    for (int i = 0; i < 12; ++i) {
        seconds(1.0f);
        ads.ShowInterstitial();
        if (sdk().interstitialShowing()) {
            shown.push_back(runtime_.time().realtimeExact());
            seconds(5.0f);
            ASSERT_TRUE(sdk().closeInterstitial());
            frames(2);
        }
        ads.LoadInterstitial();
        seconds(1.0f);  // loaded
        runtime_.run(1, static_cast<float>(MobAdsNetwork::kSpacingSeconds));  // the next break
    }
    // With fewer than five shown, the loop below would have nothing to compare and would pass
    // without testing the limit.
    ASSERT_GE(shown.size(), 5u);
    // Compares each advert with the one four places before it: the fifth with the first, the sixth
    // with the second. If those are at least a window apart, no window can hold five.
    for (std::size_t i = MobAdsNetwork::kMostInWindow; i < shown.size(); ++i)
        EXPECT_GE(shown[i] - shown[i - MobAdsNetwork::kMostInWindow],
                  MobAdsNetwork::kWindowSeconds)
            << "advert " << i;
}

// In the window the advert is a panel over everything; its close button comes after 5 s.
TEST_F(ServicesTest, TheFullScreenAdvertIsAPanelWithACloseButtonAfterFiveSeconds) {
    screen::setSize(1280, 720);
    MobAdsNetwork& ads = makeService();
    ads.InitializeAds();
    runtime_.run(1, static_cast<float>(MobAdsNetwork::kQuietStartSeconds));
    seconds(1.0f);
    ads.ShowInterstitial();
    ASSERT_NE(InterstitialPanel::showing(), nullptr);
    frames(1);
    // The button doesn't exist yet, as opposed to being there and disabled. At about 4.8 s it is
    // still missing and a press by name returns false; 0.3 s later the five seconds have passed.
    EXPECT_EQ(runtime_.find("interstitialClose"), nullptr);
    seconds(4.8f);
    EXPECT_EQ(runtime_.find("interstitialClose"), nullptr);
    EXPECT_FALSE(ui::pressButton(runtime_, "interstitialClose"));
    seconds(0.3f);
    // The advert outlives a scene load, as it does after Play.
    runtime_.loadScene(1);
    frames(2);
    // One press has to end the advert in the SDK and remove the panel with its object. Were the
    // two to part, the player could face a panel that nothing closes.
    ASSERT_TRUE(ui::pressButton(runtime_, "interstitialClose"));
    frames(1);
    EXPECT_FALSE(sdk().interstitialShowing());
    EXPECT_EQ(InterstitialPanel::showing(), nullptr);
    EXPECT_EQ(runtime_.find("interstitialPanel"), nullptr);
}

// Unattended, the SDK closes the advert by itself, and the panel goes with it.
TEST_F(ServicesTest, AnAdvertTheSdkClosesTakesThePanelWithIt) {
    // Set before the service starts, so the advert shown later already closes by itself. Nothing
    // in this test presses the button or calls closeInterstitial, so the panel has to follow the
    // SDK's own state.
    AdsSdkDef def;
    def.autoCloseAfterSeconds = 3.0f;
    sdk().configure(def);
    MobAdsNetwork& ads = makeService();
    ads.InitializeAds();
    runtime_.run(1, static_cast<float>(MobAdsNetwork::kQuietStartSeconds));
    seconds(1.0f);
    ads.ShowInterstitial();
    ASSERT_NE(InterstitialPanel::showing(), nullptr);
    seconds(5.1f);
    EXPECT_FALSE(sdk().interstitialShowing());
    EXPECT_EQ(InterstitialPanel::showing(), nullptr);
}

TEST_F(ServicesTest, RateUsOpensThisAppsStorePage) {
    // The test keeps a share of the recorder, so it can read the list after handing it over as the
    // opener.
    auto recorder = std::make_shared<RecordingUrlOpener>();
    setUrlOpener(recorder);
    setGrownUpGateOn(false);  // the link opens at once
    makeService().RateUs();   // whether or not adverts ever initialised
    ASSERT_EQ(recorder->opened().size(), 1u);
    EXPECT_EQ(recorder->opened()[0],
              std::string(config::kStoreDetailsAddress) + std::string(config::kPackageName));
    // The opener is set outside the runtime, so the recorder is taken out again before other tests
    // run.
    setUrlOpener(nullptr);
}

// The SDK writes its events to a file, one per line. Three frames run before reading, so an event
// sent on every frame would give three lines and not one.
TEST_F(ServicesTest, AnalyticsSendsOneStartEvent) {
    scene().create("analytics").addComponent<AnalyticsScript>();
    frames(3);
    std::ifstream in(runtime_.system<AnalyticsSdk>().path());
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_NE(line.find("\"eventName\""), std::string::npos) << line;
        EXPECT_NE(line.find("50"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(ServicesTest, OneMusicSourceForTheWholeRun) {
    // The source gets its clip before BackgroundMusic is added, so that component finds something
    // to play. Nothing here calls play or sets loop; both are left to BackgroundMusic.
    auto makeMusic = [this] {
        GameObject& g = scene().create("bgSound");
        auto& source = g.addComponent<AudioSource>();
        source.setClip(AudioClip::tone(220.0f, 1.0f));
        g.addComponent<BackgroundMusic>();
        return &source;
    };
    AudioSource* first = makeMusic();
    frames(1);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop);
    // The source and its object must survive this load still playing, otherwise the music would
    // start over with each scene.
    runtime_.loadScene(1);
    frames(1);
    makeMusic();  // the next scene's own copy
    ASSERT_EQ(runtime_.find("bgSound"),
              &first->gameObject());  // the copy is out of look-ups at once
    // After the frame in which the copy goes, the shared instance must still be the first one, and
    // its playback must not have been stopped by the copy's removal.
    frames(1);
    EXPECT_EQ(BackgroundMusic::instance, first->gameObject().getComponent<BackgroundMusic>());
    EXPECT_TRUE(first->isPlaying());
}

}  // namespace
}  // namespace tw::test
