// ServerIconAD: the cross-promotion feed controller, one for the whole run. It fetches the feed
// once, keeps the entries that may be shown, downloads their icons and turns on one icon place
// per entry; the panel's open and close buttons land here. A later copy removes itself.
//
// What leaves the device: nothing before the player has accepted the privacy policy
// (privacy_consent.h), and nothing at all when no feed address is configured (the panel then
// stays empty). The feed and its icons are fetched over https (plain http only from this
// machine, for test servers), without following redirects, and an icon only from the feed's
// own host or a host of config::kIconHosts; an icon address outside those is never asked for.
//
// Failures wait and fetch again, on the network clock (network_clock.h: real time, whatever
// the game's time scale or a headless run's speed). While the device is offline the fetch
// waits waitTime seconds (1, 2, ... then 10 each time), and the slots poll with the grown
// waitTime. On a network error or a status other than 200 it waits in its own back-off (1, 2,
// ... then 10 s), which leaves waitTime, and so the slots' polling, as it was; an icon that
// fails is asked for again with a back-off of its own of the same steps. A body that is not a
// JSON array of objects ends the fetch for this run with nothing shown. Repeated failures of
// the same kind are logged once.
//
// Every entry that passes the filter stays in fetchedAds, but only those with an icon place
// have their icon downloaded: a long feed costs no more than the places it can fill.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/platform/http_client.h"
#include "game/core/app_config.h"
#include "game/services/feed_addresses.h"
#include "game/services/icon_ad.h"

namespace tw {

class ServerIconAD : public Behaviour {
public:
    // Run-time state, read by the slots; the fetch is its only writer.
    std::vector<std::shared_ptr<IconAd>> fetchedAds;  // in the feed's order, shown ones only
    bool adsFetched = false;                          // the feed has been received and read
    int waitTime = 1;                                 // seconds: offline wait and slot polling

    // Configured by the scene; empty: no feed, nothing is contacted.
    std::string fetchURL{builtInFeedAddress()};
    Ref<GameObject> AdsPanel;
    std::vector<Ref<GameObject>> iconsPlacements;  // place i shows entry i
    Ref<GameObject> moreGamesButton;
    // Time and size limits of the feed and icon requests.
    HttpRequestDef requestLimits;

    // The single controller of the run; empty until the first one wakes.
    static inline Ref<ServerIconAD> serverAdInstance;

    void awake() override;
    void start() override;

    // The fetch sequence for `uri`; waits for the privacy policy, repeats itself after
    // failures as described above, and starts the icon downloads of the entries that have a
    // place.
    Task GetRequest(std::string uri);
    // Downloads and decodes the icon of `ad`; on success fills its sprite and marks it ready.
    // A failed download is tried again after a back-off; an address the rules above refuse
    // is never asked for, and the entry stays not ready.
    Task GetTextureForAds(std::shared_ptr<IconAd> ad);

    // The panel's open button: shows the panel and hides the banner when there are entries.
    void MoreGamesClicked();
    // The panel's close button: hides the panel, shows the banner and the open button.
    void CancelMoreGames();
    void ShowAdsPanel();
    void HideAdsPanel();
    // Loads build index 1 from index 0, index 0 from anywhere else.
    void SwitchScene();

    // GET requests of the feed and of icons sent so far (failed ones included).
    int feedRequests() const { return feedRequests_; }
    int iconRequests() const { return iconRequests_; }
    // Seconds the fetch waits after the next server failure (1 at first, at most 10).
    int serverRetryWait() const { return serverRetryWait_; }

    TW_NAMED_OPERATIONS(ServerIconAD, MoreGamesClicked, CancelMoreGames, ShowAdsPanel, HideAdsPanel,
                        SwitchScene)

private:
    void growWaitTime();
    void showPlacements();

    int feedRequests_ = 0;
    int iconRequests_ = 0;
    std::string feedHost_;     // of the address fetched: the icons' own host
    int serverRetryWait_ = 1;  // seconds; grows after each server failure, apart from waitTime
};

}  // namespace tw
