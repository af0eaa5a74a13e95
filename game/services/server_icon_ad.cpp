/*
 * Fetches the cross-promotion feed once per run and runs the panel that shows it. awake() starts
 * GetRequest(), which retries until a body arrives, keeps the showable entries, starts the icon
 * downloads and reveals the places. Each download marks its shared entry ready, which the slots
 * discover by polling. The panel's open and close handlers also swap the advertising banner and
 * the more-games button out and back in.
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
#include "game/services/icon_feed.h"
#include "game/services/mob_ads_network.h"
#include "game/services/web_requests.h"

namespace tw {

namespace {
constexpr int kLongestWait = 10;  // seconds
}  // namespace

void ServerIconAD::awake() {
    // A later copy leaves here, before it can touch its places or send a second request.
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
    // The canvas draws through the main camera found at start.
    if (canvas && camera) canvas->renderCamera = camera->gameObject();
}

void ServerIconAD::growWaitTime() {
    if (waitTime < kLongestWait) ++waitTime;
}

// `uri` is taken by value so that the text lives in the coroutine across its waits.
Task ServerIconAD::GetRequest(std::string uri) {
    for (;;) {
        if (!isNetworkReachable()) {
            co_await WaitSeconds{static_cast<float>(waitTime)};
            // The slots poll at this same waitTime, so being offline slows them too: from 3 the
            // waits run 3, 4, 5 and so on up to 10.
            growWaitTime();
            continue;
        }
        std::shared_ptr<HttpRequest> request = webRequests().get(uri, requestLimits);
        ++feedRequests_;
        AsyncHandle transfer = request;
        co_await transfer;
        if (request->failed() || request->status() != 200) {
            // A server in trouble is not asked again at once; the wait is the fetch's own, so
            // the slots keep polling at waitTime.
            log::warn("cross-promotion feed: " +
                      (request->failed() ? request->error()
                                         : "status " + std::to_string(request->status())) +
                      "; trying again in " + std::to_string(serverRetryWait_) + " s");
            // Copied before it grows, so the wait matches the number just logged.
            const int wait = serverRetryWait_;
            if (serverRetryWait_ < kLongestWait) ++serverRetryWait_;
            co_await WaitSeconds{static_cast<float>(wait)};
            continue;
        }
        std::optional<std::vector<IconAd>> entries = readIconFeed(request->body());
        if (!entries) {
            log::warn(
                "cross-promotion feed: the body is not a JSON array of flat objects; nothing to "
                "show");
            co_return;
        }
        const std::string& own = appIdentifier();
        for (IconAd& entry : *entries) {
            if (isShowable(entry, own)) {
                // Shared ownership lets a running download and the list refer to the same entry,
                // so `ready` set by one is seen through the other.
                fetchedAds.push_back(std::make_shared<IconAd>(std::move(entry)));
            }
        }
        // Place i shows entry i; entries beyond the places never show, so their icons are not
        // fetched.
        const std::size_t placed = std::min(fetchedAds.size(), iconsPlacements.size());
        for (std::size_t i = 0; i < placed; ++i) {
            if (iconsPlacements[i]) startSequence(GetTextureForAds(fetchedAds[i]));
        }
        // Set after the list is filled, because slots take a missing entry as final once they see
        // this flag.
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

Task ServerIconAD::GetTextureForAds(std::shared_ptr<IconAd> ad) {
    std::shared_ptr<HttpRequest> request = webRequests().get(ad->image_link, requestLimits);
    AsyncHandle transfer = request;
    co_await transfer;
    // A failed icon leaves its entry in the list with `ready` false; the other downloads go on.
    if (!request->ok()) {
        log::warn(
            "cross-promotion icon of " + ad->bundle_id + " not downloaded: " +
            (request->failed() ? request->error() : "status " + std::to_string(request->status())));
        co_return;
    }
    std::optional<Image> image = decodeImage(request->body());
    if (!image) {
        log::warn("cross-promotion icon of " + ad->bundle_id + " is not a usable image");
        co_return;
    }
    auto texture = std::make_shared<const Image>(std::move(*image));
    ad->myTexture = texture;
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->name = ad->bundle_id;
    sprite->width = texture->width;
    sprite->height = texture->height;
    // The sprite shows the whole texture and shares its pixels.
    sprite->pixels = std::shared_ptr<const std::vector<std::uint8_t>>(texture, &texture->pixels);
    ad->spriteRunTime = std::move(sprite);
    // Set last: slots use spriteRunTime as soon as they see it.
    ad->ready = true;
}

void ServerIconAD::MoreGamesClicked() {
    // With no entries the panel stays closed, and the banner and button are left as they are.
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
    // Scene 0 leads to 1, and any other scene leads back to 0.
    runtime().loadScene(runtime().activeSceneIndex() == 0 ? 1 : 0);
}

}  // namespace tw
