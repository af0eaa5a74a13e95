/*
 * Applies the scene's choice to the shared controller's button and panel. An open panel is closed
 * before the button is hidden, and a missing button or panel is skipped.
 */
#include "game/services/more_games_visibility.h"

#include "game/services/server_icon_ad.h"

namespace tw {

void MoreGamesVisibility::apply() {
    ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
    if (!feed) return;
    GameObject* moreGames = feed->moreGamesButton.get();
    GameObject* panel = feed->AdsPanel.get();
    const bool panelOpen = panel && panel->activeSelf();
    if (!buttonShown) {
        if (panelOpen) feed->HideAdsPanel();
        if (moreGames) moreGames->setActive(false);
    } else if (moreGames && !panelOpen) {
        moreGames->setActive(true);
    }
}

}  // namespace tw
