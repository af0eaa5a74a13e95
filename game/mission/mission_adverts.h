// The advertising service as the mission controller uses it: present only in a run that
// started from a scene holding it, so every call checks for it.
#pragma once

#include "game/core/game_constants.h"
#include "game/services/mob_ads_network.h"

namespace tw::mission {

// The run's advertising service, or nullptr when this run has none.
inline MobAdsNetwork* ads() {
    return MobAdsNetwork::instance;
}

// Where adverts are on: a full-screen advert (when the advertising service's family rules
// allow one at this moment), and the next one loaded behind it.
inline void showInterstitialAdvert(AdvertMoment moment = AdvertMoment::Break) {
    if (!gameConstants::showAds || !ads()) return;
    ads()->ShowInterstitial(moment);
    ads()->LoadInterstitial();
}

}  // namespace tw::mission
