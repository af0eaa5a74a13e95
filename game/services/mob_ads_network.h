// MobAdsNetwork: the game's advertising service over the advertising SDK — one banner,
// full-screen interstitials taken from the configured units in turn, and the store page for
// rating the app. One instance lives for the whole run: the first copy keeps itself across
// scene loads, a later copy destroys its own object at once.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace tw {

class AdsSdk;

// When a full-screen advert is asked for: at a break in play (a mission won or lost), or on
// the way from one screen to another (Play, Continue, the mission's menu button), where the
// family rules allow none.
enum class AdvertMoment { Break, Navigation };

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
    // Shows the loaded interstitial as a full-screen panel (interstitial_panel.h) when the
    // family rules below allow one now; otherwise nothing shows and the caller's play goes
    // on. Without a loaded one, nothing.
    void ShowInterstitial(AdvertMoment moment = AdvertMoment::Break);
    // Loads the next interstitial with the next unit identifier, wrapping after the last;
    // nothing while one is loaded (not yet shown) or loading.
    void LoadInterstitial();
    // The family rules for full-screen adverts, in real (unscaled) time: none on the way
    // between screens, none in the first kQuietStartSeconds of the run, none within
    // kSpacingSeconds of the last one's end, none while the rate-us prompt ("rateUsPopup") or
    // the grown-up gate is on screen, and no more than kMostInWindow in any kWindowSeconds (the
    // spacing alone would let six into twenty minutes of quick wins).
    static constexpr double kQuietStartSeconds = 180.0;
    static constexpr double kSpacingSeconds = 180.0;
    static constexpr int kMostInWindow = 4;
    static constexpr double kWindowSeconds = 1200.0;
    // Why a full-screen advert may not show now, or null when it may.
    const char* interstitialRefusal(AdvertMoment moment = AdvertMoment::Break) const;
    // Full-screen adverts asked for and refused by the rules so far.
    int refusedInterstitials() const { return refused_; }
    // Opens this app's store page behind the grown-up gate (grown_up_gate.h), whatever the
    // advert switch holds; `opened` runs once the page really opened.
    void RateUs(std::function<void()> opened = {});

    void awake() override;
    void update() override;
    void onDestroy() override;

    // For tests: the index of the unit the next LoadInterstitial uses.
    std::size_t nextInterstitialIndex() const { return nextUnit_; }

private:
    Task retryLater();
    void startSdk();
    AdsSdk& sdk();

    bool initializing_ = false;
    bool advertShowing_ = false;
    double lastAdvertEnd_ = -1.0;  // real seconds; -1: none shown yet
    std::vector<double> shownAt_;  // real seconds at which each of them showed
    int refused_ = 0;
    bool retryPending_ = false;
    std::size_t nextUnit_ = 0;
};

}  // namespace tw
