/*
 * Runs a simulated advert flow on a queue of timed requests. The initialise and load calls only
 * push a Pending entry stamped with clock_ plus a delay; beforeUpdate advances clock_ and hands
 * the entries that have come due to complete. That sets the flags the show calls test, and record
 * logs each outcome and passes it to onEvent. Loads and shows do nothing until an initialisation
 * has succeeded, so callers must initialise, let frames run, load, let frames run again, then
 * show.
 */
#include "kits/ads/ads_sdk.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"

namespace tw {

AdsSdk::AdsSdk(Runtime& /*runtime*/) : fill_(def_.seed) {}

bool AdsSdk::online() const {
    return online_ && isNetworkReachable();
}

void AdsSdk::configure(const AdsSdkDef& def) {
    def_ = def;
    // Bounded below as well: 8 becomes 5 and -1 becomes 0.
    def_.closeButtonAfterSeconds = std::clamp(def_.closeButtonAfterSeconds, 0.0f, 5.0f);
    def_.fillRate = std::clamp(def_.fillRate, 0.0f, 1.0f);
    // Reseeding restarts the draws, so configuring again with the same seed repeats the same
    // sequence.
    fill_.seed(def_.seed);
}

void AdsSdk::record(AdEventKind kind, AdFormat format, const std::string& unitId, AdKind served) {
    events_.push_back({kind, format, unitId, served});
    if (onEvent) onEvent(events_.back());
}

void AdsSdk::initialize(AdConsent consent, std::function<void(bool)> done) {
    consent_ = consent;
    if (initialized_) {
        // Here the callback runs before initialize returns; otherwise it runs later, from
        // beforeUpdate.
        if (done) done(true);
        return;
    }
    // Queued before the check below, so callers who arrive during a pending initialisation are all
    // answered by its one completion.
    if (done) initCallbacks_.push_back(std::move(done));
    if (initializing_) return;
    initializing_ = true;
    pending_.push_back({AdFormat::None, {}, clock_ + def_.initializeSeconds});
}

void AdsSdk::loadBanner(const std::string& unitId) {
    if (!initialized_) return;
    pending_.push_back({AdFormat::Banner, unitId, clock_ + def_.loadSeconds});
}

void AdsSdk::showBanner() {
    // Returns before bannerWanted_ is set, so a request made too early is not remembered.
    if (!initialized_) return;
    // Asked for while its load is under way, the banner appears when the load completes, as a
    // real banner view does.
    bannerWanted_ = true;
    if (!bannerLoaded_ || bannerVisible_) return;
    bannerVisible_ = true;
    record(AdEventKind::Shown, AdFormat::Banner, bannerUnit_, serving());
}

void AdsSdk::hideBanner() {
    // Cleared even when no banner is visible, so a load still under way does not bring it up on
    // completion.
    bannerWanted_ = false;
    if (!bannerVisible_) return;
    bannerVisible_ = false;
    record(AdEventKind::Hidden, AdFormat::Banner, bannerUnit_);
}

ScreenRect AdsSdk::bannerRect() const {
    // A standard 320 x 50 banner scaled to the screen's width keeps its proportions.
    const int w = screen::width();
    return {0, 0, w, std::max(1, w * 50 / 320 / 4)};
}

void AdsSdk::loadInterstitial(const std::string& unitId) {
    if (!initialized_) return;
    pending_.push_back({AdFormat::Interstitial, unitId, clock_ + def_.loadSeconds});
}

bool AdsSdk::showInterstitial() {
    if (!initialized_ || !interstitialReady_ || interstitialShowing_) return false;
    interstitialReady_ = false;
    interstitialShowing_ = true;
    interstitialShownAt_ = clock_;
    record(AdEventKind::Shown, AdFormat::Interstitial, interstitialUnit_, serving());
    return true;
}

bool AdsSdk::interstitialLoading() const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [](const Pending& p) { return p.format == AdFormat::Interstitial; });
}

float AdsSdk::secondsUntilClosable() const {
    if (!interstitialShowing_) return 0.0f;
    const double left = def_.closeButtonAfterSeconds - (clock_ - interstitialShownAt_);
    return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

bool AdsSdk::canCloseInterstitial() const {
    return interstitialShowing_ &&
           clock_ - interstitialShownAt_ + 1e-6 >= def_.closeButtonAfterSeconds;
}

bool AdsSdk::closeInterstitial() {
    if (!canCloseInterstitial()) return false;
    interstitialShowing_ = false;
    record(AdEventKind::Closed, AdFormat::Interstitial, interstitialUnit_);
    return true;
}

void AdsSdk::complete(const Pending& p) {
    if (p.format == AdFormat::None) {
        initializing_ = false;
        initialized_ = online();
        record(online() ? AdEventKind::Initialized : AdEventKind::InitializeFailed, AdFormat::None,
               {});
        if (!online()) log::info("ads: initialisation failed: offline");
        // Moved to a local first: a callback may call initialize again after a failure, and its
        // new entry must not grow the list being walked.
        auto callbacks = std::move(initCallbacks_);
        initCallbacks_.clear();
        for (auto& cb : callbacks)
            cb(initialized_);
        return;
    }
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    // With a fillRate of 0.3, a draw of 0.25 fills and 0.4 fails. Offline, the && skips the draw
    // and leaves the seeded sequence where it was.
    const bool filled = online() && draw(fill_) < def_.fillRate + 1e-6f;
    if (!filled) {
        record(AdEventKind::LoadFailed, p.format, p.unitId);
        return;
    }
    if (p.format == AdFormat::Banner) {
        bannerLoaded_ = true;
        bannerUnit_ = p.unitId;
    } else {
        interstitialReady_ = true;
        interstitialUnit_ = p.unitId;
    }
    record(AdEventKind::Loaded, p.format, p.unitId);
    if (p.format == AdFormat::Banner && bannerWanted_) showBanner();
}

void AdsSdk::beforeUpdate(float unscaledDeltaSeconds) {
    clock_ += unscaledDeltaSeconds;
    // Completions may start new requests; those wait for a later frame.
    std::vector<Pending> due;
    // Due entries are taken out before any completes, since a callback that pushes onto pending_
    // would invalidate the iterator.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueSeconds <= clock_ + 1e-6) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& p : due)
        complete(p);
    // The later of the two delays counts: 2 s with a close button at 5 s closes at 5 s, when
    // closeInterstitial accepts it.
    if (def_.autoCloseAfterSeconds > 0.0f && interstitialShowing_ &&
        clock_ - interstitialShownAt_ + 1e-6 >=
            std::max(def_.autoCloseAfterSeconds, def_.closeButtonAfterSeconds)) {
        closeInterstitial();
    }
}

}  // namespace tw
