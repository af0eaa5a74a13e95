/*
 * Starts the SDK once the privacy policy is accepted, then shows banners and interstitials on
 * request. InitializeAds() either schedules a retry or calls startSdk(), whose callback loads the
 * first banner and interstitial; the other calls do nothing or little until initialized is set.
 * ShowInterstitial() puts each request through interstitialRefusal(), which reads the times that
 * ShowInterstitial() and update() record.
 */
#include "game/services/mob_ads_network.h"

#include <string>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/platform/app_identity.h"
#include "engine/platform/log.h"
#include "game/core/app_config.h"
#include "game/core/game_constants.h"
#include "game/core/scene_helpers.h"
#include "game/services/grown_up_gate.h"
#include "game/services/interstitial_panel.h"
#include "game/services/privacy_consent.h"
#include "kits/ads/ads_sdk.h"

namespace tw {

namespace {
constexpr float kRetrySeconds = 5.0f;  // real time between attempts while offline
}

AdsSdk& MobAdsNetwork::sdk() {
    return runtime().system<AdsSdk>();
}

void MobAdsNetwork::awake() {
    claimRunInstance(instance, *this);
}

void MobAdsNetwork::onDestroy() {
    // A later copy that destroys itself must not clear the pointer to the one that stays.
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::InitializeAds() {
    // Nothing starts before the privacy policy has been accepted.
    if (!consent::privacyAccepted()) return;
    // Covers the three states in which a second start would overlap: done, under way, or waiting
    // for a retry.
    if (initialized || initializing_ || retryPending_) return;
    if (!sdk().online()) {
        retryPending_ = true;
        startSequence(retryLater());
        return;
    }
    startSdk();
}

Task MobAdsNetwork::retryLater() {
    co_await WaitRealSeconds{kRetrySeconds};
    // Cleared before the call, or InitializeAds() would return at its own check and the retries
    // would end here.
    retryPending_ = false;
    InitializeAds();
}

void MobAdsNetwork::startSdk() {
    initializing_ = true;
    // The SDK may answer after this object is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<MobAdsNetwork> self = *this;
    sdk().initialize(consent::advertConsent(), [self](bool ok) {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        // Cleared on failure as well, since InitializeAds() below does nothing while it is set.
        me->initializing_ = false;
        if (!ok) {  // went offline on the way: try again later
            me->InitializeAds();
            return;
        }
        me->initialized = true;
        me->sdk().loadBanner(std::string(config::kBannerUnitId));
        me->LoadInterstitial();
    });
}

void MobAdsNetwork::consentChanged() {
    sdk().setConsent(consent::advertConsent());
    // Only hides: accepting the policy again does not bring the banner back from here, a
    // showBanner() call does.
    if (!consent::privacyAccepted()) sdk().hideBanner();
}

void MobAdsNetwork::showBanner() {
    if (!initialized || !consent::privacyAccepted()) return;
    sdk().showBanner();
}

void MobAdsNetwork::HideBanner() {
    if (!initialized) return;
    sdk().hideBanner();
}

// Returns the first rule that refuses, as text for the log. It changes nothing, so it can be asked
// without using up a showing.
const char* MobAdsNetwork::interstitialRefusal(AdvertMoment moment) const {
    const double now = runtime().time().realtimeExact();
    if (moment == AdvertMoment::Navigation) return "on the way between screens";
    if (now < kQuietStartSeconds) return "in the first 3 minutes of the run";
    if (advertShowing_) return "another one is on screen";
    // A negative end means no advert has finished yet, so the spacing does not apply. After an end
    // at 400 s, requests are refused until 580 s.
    if (lastAdvertEnd_ >= 0.0 && now - lastAdvertEnd_ < kSpacingSeconds)
        return "within 3 minutes of the last one";
    // Counts the showings of the last 1200 s. With showings at 200, 500, 800 and 1100 s, a request
    // at 1399 s is refused and one at 1400 s passes, as the first has then left the window.
    int inWindow = 0;
    for (double at : shownAt_)
        inWindow += now - at < kWindowSeconds;
    if (inWindow >= kMostInWindow) return "four already in the last 20 minutes";
    // A prompt that exists but is inactive does not block the advert.
    if (const GameObject* prompt = runtime().find("rateUsPopup");
        prompt && prompt->activeInHierarchy()) {
        return "the rate-us prompt is on screen";
    }
    if (GrownUpGate::showing()) return "the grown-up gate is on screen";
    return nullptr;
}

void MobAdsNetwork::ShowInterstitial(AdvertMoment moment) {
    // Requests that stop here are not counted in refused_; that number holds only refusals by the
    // rules.
    if (!initialized || !consent::privacyAccepted() || !sdk().interstitialReady()) return;
    if (const char* why = interstitialRefusal(moment)) {
        ++refused_;
        log::info(std::string("adverts: no full-screen advert: ") + why);
        return;
    }
    if (!sdk().showInterstitial()) return;
    // Set only after the SDK has really shown the advert; update() watches this flag to catch the
    // end.
    advertShowing_ = true;
    shownAt_.push_back(runtime().time().realtimeExact());
    InterstitialPanel::open();
}

void MobAdsNetwork::update() {
    // The advert's end, closed by the player or by the SDK, starts the spacing.
    if (advertShowing_ && !sdk().interstitialShowing()) {
        advertShowing_ = false;
        lastAdvertEnd_ = runtime().time().realtimeExact();
    }
}

void MobAdsNetwork::LoadInterstitial() {
    if (!initialized || sdk().interstitialReady() || sdk().interstitialLoading()) return;
    const auto& units = config::kInterstitialUnitIds;
    sdk().loadInterstitial(std::string(units[nextUnit_]));
    // Moves on as soon as a load is asked for, whatever its outcome, so a unit that fails is not
    // tried twice running. With three units the index goes 0, 1, 2, 0.
    nextUnit_ = (nextUnit_ + 1) % units.size();
}

void MobAdsNetwork::RateUs(std::function<void()> opened) {
    openLinkThroughGate(std::string(config::kStoreDetailsAddress) + appIdentifier(), {},
                        std::move(opened));
}

}  // namespace tw
