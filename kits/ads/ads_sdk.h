// AdsSdk: a simulated advertising SDK with the lifecycle of a real one, so that the game's
// advertising service can be built and tested without a network. It never sends anything off
// the machine and keeps no device identifier; what it would show is recorded instead.
//
// Lifecycle: initialize (asynchronous; fails while offline) → load a banner or an
// interstitial by unit identifier (completes after a short delay; may fail to fill) → show.
// The banner is a full-width strip at the top of the screen; an interstitial covers the
// screen and can be closed once its close button shows (after at most 5 s).
// All delays run in unscaled time, so adverts work while the game is paused.
//
// Consent: unless the player's consent was given (AdConsent::Given), every advert is served
// non-personalised and tagged for child-directed treatment; the record of each advert shown
// says which kind it was. The consent can change at any time (setConsent).
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace tw {

class Runtime;

enum class AdConsent { Unknown = 0, Given = 1, Refused = 2 };

enum class AdEventKind {
    Initialized = 0,
    InitializeFailed = 1,
    Loaded = 2,
    LoadFailed = 3,
    Shown = 4,
    Hidden = 5,
    Closed = 6,
};
enum class AdFormat { None = 0, Banner = 1, Interstitial = 2 };
// Which kind of advert was served.
enum class AdKind {
    None = 0,           // not an advert shown (initialisation, loads, closes)
    ChildDirected = 1,  // non-personalised, tagged for child-directed treatment
    Personalised = 2,   // picked for the player, with their consent
};

struct AdEvent {
    AdEventKind kind;
    AdFormat format;
    std::string unitId;
    AdKind served = AdKind::None;  // for Shown events
};

struct AdsSdkDef {
    float initializeSeconds = 0.3f;
    float loadSeconds = 0.5f;
    float closeButtonAfterSeconds = 5.0f;  // capped at 5
    float fillRate = 1.0f;                 // chance that a load fills, 0..1
    std::uint32_t seed = 7;                // of the fill draws, apart from the game's generator
    float autoCloseAfterSeconds = 0.0f;    // > 0: close interstitials by themselves (autopilot)
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left
};

class AdsSdk : public System {
public:
    explicit AdsSdk(Runtime& runtime);

    void configure(const AdsSdkDef& def);
    // The SDK cannot initialise or load while offline: when the device has no network (see
    // isNetworkReachable) or the SDK has been switched offline here.
    void setOnline(bool online) { online_ = online; }
    bool online() const;

    // Starts initialisation; `done(true)` runs when it completes, `done(false)` when it
    // fails (offline). A second call while one is pending or after success only reports (and
    // takes the consent it passes).
    void initialize(AdConsent consent, std::function<void(bool)> done);
    bool initialized() const { return initialized_; }
    AdConsent consent() const { return consent_; }
    void setConsent(AdConsent consent) { consent_ = consent; }
    // The kind of advert the SDK serves now.
    AdKind serving() const {
        return consent_ == AdConsent::Given ? AdKind::Personalised : AdKind::ChildDirected;
    }

    // --- Banner. Nothing happens before initialisation.
    void loadBanner(const std::string& unitId);
    bool bannerLoaded() const { return bannerLoaded_; }
    // Shows the banner; asked for while its load is under way, it shows when the load completes.
    void showBanner();
    void hideBanner();
    bool bannerVisible() const { return bannerVisible_; }
    // Where the banner sits: a full-width strip at the top edge.
    ScreenRect bannerRect() const;

    // --- Interstitials. Nothing happens before initialisation.
    void loadInterstitial(const std::string& unitId);
    bool interstitialReady() const { return interstitialReady_; }
    // True while an interstitial load is under way.
    bool interstitialLoading() const;
    // Seconds until the showing interstitial's close button shows; 0 once it does or when none
    // shows.
    float secondsUntilClosable() const;
    // Shows the loaded interstitial; false when none is loaded.
    bool showInterstitial();
    bool interstitialShowing() const { return interstitialShowing_; }
    bool canCloseInterstitial() const;
    // Closes the showing interstitial once its close button is there; false otherwise.
    bool closeInterstitial();

    // Everything the SDK did, in order, for tests and the developer log.
    const std::vector<AdEvent>& events() const { return events_; }
    std::function<void(const AdEvent&)> onEvent;

    void beforeUpdate(float unscaledDeltaSeconds) override;

private:
    struct Pending {
        AdFormat format;  // None: initialisation
        std::string unitId;
        double dueSeconds;
    };
    void record(AdEventKind kind, AdFormat format, const std::string& unitId,
                AdKind served = AdKind::None);
    void complete(const Pending& p);

    AdsSdkDef def_;
    std::mt19937 fill_;
    bool online_ = true;
    bool initialized_ = false;
    bool initializing_ = false;
    AdConsent consent_ = AdConsent::Unknown;
    std::vector<std::function<void(bool)>> initCallbacks_;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    bool bannerWanted_ = false;  // shown, or to be shown once loaded
    std::string bannerUnit_;
    bool interstitialReady_ = false;
    bool interstitialShowing_ = false;
    std::string interstitialUnit_;
    double interstitialShownAt_ = 0;
    double clock_ = 0;
    std::vector<Pending> pending_;
    std::vector<AdEvent> events_;
};

}  // namespace tw
