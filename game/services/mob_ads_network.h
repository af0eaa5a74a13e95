// MobAdsNetwork: the game's advertising service over the advertising SDK — one banner,
// full-screen interstitials taken from the configured units in turn, and the store page for
// rating the app. One instance lives for the whole run: the first copy keeps itself across
// scene loads, a later copy destroys its own object at once.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/component.h"

namespace tw {

class AdsSdk;

class MobAdsNetwork : public Behaviour {
public:
    static inline MobAdsNetwork* instance = nullptr;

    // True once the SDK reports initialisation complete.
    bool initialized = false;

    // Safe to call again; does nothing once initialised, and nothing before the privacy
    // policy has been accepted (privacy_consent.h). While offline it retries by itself every
    // 5 s of real time, with one retry pending at most. Passes the advert consent on.
    void InitializeAds();
    // After an answer about privacy changed: the SDK serves the kind of advert the answers
    // allow from now on, and a taken-back policy hides the banner.
    void consentChanged();
    // Shows the banner (nothing before initialisation or without the privacy policy).
    void showBanner();
    void HideBanner();
    // Shows the loaded interstitial; without one, nothing.
    void ShowInterstitial();
    // Loads the next interstitial with the next unit identifier, wrapping after the last.
    void LoadInterstitial();
    // Opens this app's store page behind the grown-up gate (grown_up_gate.h), whatever the
    // advert switch holds; `opened` runs once the page really opened.
    void RateUs(std::function<void()> opened = {});

    void awake() override;
    void onDestroy() override;

    // For tests: the index of the unit the next LoadInterstitial uses.
    std::size_t nextInterstitialIndex() const { return nextUnit_; }

private:
    Task retryLater();
    void startSdk();
    AdsSdk& sdk();

    bool initializing_ = false;
    bool retryPending_ = false;
    std::size_t nextUnit_ = 0;
};

}  // namespace tw
