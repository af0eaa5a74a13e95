/*
 * Runs the cross-promotion feed as coroutine sequences. awake() claims the run's instance and
 * starts GetRequest, which loops through consent, network check, request and back-off until a
 * response with status 200 arrives, then fills fetchedAds and starts a GetTextureForAds sequence
 * for each place that has an entry. List and sequences share an entry through a shared_ptr, so an
 * icon that arrives later appears in the object the list already holds. feedHost_ has to be set
 * before an icon sequence starts, because the icon's address is checked against it.
 */
#include "game/services/server_icon_ad.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/platform/app_identity.h"
#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/scene_helpers.h"
#include "game/services/feed_addresses.h"
#include "game/services/icon_feed.h"
#include "game/services/mob_ads_network.h"
#include "game/services/network_clock.h"
#include "game/services/privacy_consent.h"
#include "game/services/web_requests.h"

namespace tw {

namespace {

constexpr int kLongestWait = 10;  // seconds

// Logs a failure once until it changes: a server that stays down gives one line, not one per
// attempt. Numbers in the message (the milliseconds libcurl took) do not make it another.
void logOnce(std::string& last, const std::string& what) {
    // The text without its digits is what gets compared, so "timed out after 5001 ms" and "timed
    // out after 5003 ms" are one kind. `last` belongs to the calling sequence, so one icon's
    // failures don't silence another's.
    std::string kind;
    for (char c : what) {
        if (c < '0' || c > '9') kind += c;
    }
    if (kind == last) return;
    last = std::move(kind);
    log::warn(what + " (repeats are not logged)");
}

std::string failureOf(const HttpRequest& request) {
    return request.failed() ? request.error() : "status " + std::to_string(request.status());
}

// Returns at once when the policy is accepted, otherwise suspends the sequence until it is. Both
// request loops await it at the top of a pass, so consent withdrawn during a back-off holds up the
// next request.
Task waitForPrivacy() {
    if (consent::privacyAccepted()) co_return;
    WaitUntil accepted{[] { return consent::privacyAccepted(); }};
    co_await accepted;
}

// The limits of a request of the feed or an icon: a redirect could lead anywhere, so none is
// followed.
HttpRequestDef withoutRedirects(HttpRequestDef def) {
    def.maxRedirects = 0;
    return def;
}

}  // namespace

void ServerIconAD::awake() {
    // A copy that fails to claim the instance leaves before it touches the places or starts a
    // second fetch.
    if (!claimRunInstance(serverAdInstance, *this)) return;
    for (const Ref<GameObject>& place : iconsPlacements) {
        if (place) place->setActive(false);
    }
    startSequence(GetRequest(fetchURL));
}

void ServerIconAD::start() {
    if (serverAdInstance.get() != this) return;
    auto* canvas = getComponent<ui::Canvas>();
    Camera* camera = Camera::main();
    if (canvas && camera) canvas->renderCamera = camera->gameObject();
}

void ServerIconAD::growWaitTime() {
    if (waitTime < kLongestWait) ++waitTime;
}

Task ServerIconAD::GetRequest(std::string uri) {
    if (uri.empty()) co_return;  // no feed configured: nothing is contacted, the panel is empty
    feedHost_ = fetchableHost(uri);
    if (feedHost_.empty()) {
        log::warn("cross-promotion feed: '" + uri +
                  "' is not fetched: an https address is needed (plain http only on this "
                  "machine)");
        co_return;
    }
    std::string lastFailure;
    for (;;) {
        // Nothing leaves the device before the privacy policy is accepted (again, after a
        // Decline).
        Task privacy = waitForPrivacy();
        co_await privacy;
        if (!isNetworkReachable()) {
            // The wait uses the present value and the growth comes after it: 1 s, then 2 s, up to
            // 10 s. `continue` goes back through the consent check.
            WaitUntil offline = networkWait(waitTime);
            co_await offline;
            growWaitTime();
            continue;
        }
        std::shared_ptr<HttpRequest> request =
            webRequests().get(uri, withoutRedirects(requestLimits));
        ++feedRequests_;
        AsyncHandle transfer = request;
        co_await transfer;
        if (request->failed() || request->status() != 200) {
            // A server in trouble is not asked again at once; the wait is the fetch's own, so
            // the slots keep polling at waitTime.
            logOnce(lastFailure, "cross-promotion feed: " + failureOf(*request) +
                                     "; trying again after a growing wait, at most " +
                                     std::to_string(kLongestWait) + " s");
            // Copied before the counter grows, so the first failure waits 1 s while
            // serverRetryWait() already reports 2.
            const int wait = serverRetryWait_;
            if (serverRetryWait_ < kLongestWait) ++serverRetryWait_;
            WaitUntil backOff = networkWait(wait);
            co_await backOff;
            continue;
        }
        std::optional<std::vector<IconAd>> entries = readIconFeed(request->body());
        if (!entries) {
            log::warn(
                "cross-promotion feed: the body is not a JSON array of objects; nothing to show");
            // adsFetched stays false on this path, unlike an empty array, which counts as read and
            // turns the panel off below.
            co_return;
        }
        const std::string& own = appIdentifier();
        for (IconAd& entry : *entries) {
            if (isShowable(entry, own)) {
                fetchedAds.push_back(std::make_shared<IconAd>(std::move(entry)));
            }
        }
        // Place i shows entry i; entries beyond the places never show, so their icons are not
        // fetched.
        const std::size_t placed = std::min(fetchedAds.size(), iconsPlacements.size());
        for (std::size_t i = 0; i < placed; ++i) {
            if (iconsPlacements[i]) startSequence(GetTextureForAds(fetchedAds[i]));
        }
        // Set after the list is filled and before the places turn on, so code that runs as a place
        // becomes active finds the whole list, though icons may still be loading.
        adsFetched = true;
        showPlacements();
        if (fetchedAds.empty() && AdsPanel) AdsPanel->setActive(false);
        co_return;
    }
}

void ServerIconAD::showPlacements() {
    const std::size_t shown = std::min(fetchedAds.size(), iconsPlacements.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (iconsPlacements[i]) iconsPlacements[i]->setActive(true);
    }
}

// `ad` is held by value, which keeps the entry alive across the suspensions below. There is no
// separate offline check: a request that fails for lack of a network goes through the same
// back-off as other failures.
Task ServerIconAD::GetTextureForAds(std::shared_ptr<IconAd> ad) {
    if (!isIconAddressAllowed(ad->image_link, feedHost_)) {
        log::warn("cross-promotion icon of " + ad->bundle_id +
                  " is not fetched: only https addresses of the feed's own host (or of the "
                  "configured icon hosts) are");
        co_return;
    }
    std::string lastFailure;
    int retryWait = 1;  // seconds, growing as the feed's own back-off does
    for (;;) {
        Task privacy = waitForPrivacy();
        co_await privacy;
        std::shared_ptr<HttpRequest> request =
            webRequests().get(ad->image_link, withoutRedirects(requestLimits));
        ++iconRequests_;
        AsyncHandle transfer = request;
        co_await transfer;
        std::optional<Image> image;
        // A good response whose body does not decode leaves `image` empty and is retried like a
        // failed transfer.
        if (request->ok()) image = decodeImage(request->body());
        if (image) {
            auto texture = std::make_shared<const Image>(std::move(*image));
            ad->myTexture = texture;
            auto sprite = std::make_shared<ui::Sprite>();
            sprite->name = ad->bundle_id;
            sprite->width = texture->width;
            sprite->height = texture->height;
            // The sprite shows the whole texture and shares its pixels.
            sprite->pixels =
                std::shared_ptr<const std::vector<std::uint8_t>>(texture, &texture->pixels);
            ad->spriteRunTime = std::move(sprite);
            // Raised last, when texture and sprite are both in place, so a reader that sees ready
            // can use them. The sprite's pixel pointer shares ownership of the whole Image, which
            // therefore lives on even if myTexture is replaced.
            ad->ready = true;
            co_return;
        }
        logOnce(lastFailure,
                "cross-promotion icon of " + ad->bundle_id + " not shown: " +
                    (request->ok() ? std::string("not a usable image") : failureOf(*request)) +
                    "; trying again after a growing wait");
        const int wait = retryWait;
        if (retryWait < kLongestWait) ++retryWait;
        WaitUntil backOff = networkWait(wait);
        co_await backOff;
    }
}

void ServerIconAD::MoreGamesClicked() {
    // An empty list also means a feed still loading or failed; the press then leaves the banner
    // and the open button as they are.
    if (fetchedAds.empty()) {
        HideAdsPanel();
        return;
    }
    ShowAdsPanel();
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
    if (moreGamesButton) moreGamesButton->setActive(false);
}

void ServerIconAD::CancelMoreGames() {
    HideAdsPanel();
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
    if (moreGamesButton) moreGamesButton->setActive(true);
}

void ServerIconAD::ShowAdsPanel() {
    if (AdsPanel) AdsPanel->setActive(true);
}

void ServerIconAD::HideAdsPanel() {
    if (AdsPanel) AdsPanel->setActive(false);
}

void ServerIconAD::SwitchScene() {
    runtime().loadScene(runtime().activeSceneIndex() == 0 ? 1 : 0);
}

}  // namespace tw
