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
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::InitializeAds() {
    // Nothing starts before the privacy policy has been accepted.
    if (!consent::privacyAccepted()) return;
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
    retryPending_ = false;
    InitializeAds();
}

void MobAdsNetwork::startSdk() {
    initializing_ = true;
    Ref<MobAdsNetwork> self = *this;
    sdk().initialize(consent::advertConsent(), [self](bool ok) {
        MobAdsNetwork* me = self.get();
        if (!me) return;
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

void MobAdsNetwork::ShowInterstitial() {
    if (!initialized || !consent::privacyAccepted()) return;
    sdk().showInterstitial();
}

void MobAdsNetwork::LoadInterstitial() {
    if (!initialized) return;
    const auto& units = config::kInterstitialUnitIds;
    sdk().loadInterstitial(std::string(units[nextUnit_]));
    nextUnit_ = (nextUnit_ + 1) % units.size();
}

void MobAdsNetwork::RateUs(std::function<void()> opened) {
    openLinkThroughGate(std::string(config::kStoreDetailsAddress) + appIdentifier(), {},
                        std::move(opened));
}

}  // namespace tw
