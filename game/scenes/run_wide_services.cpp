// The run-wide objects every scene carries a copy of: the advertising service, the
// cross-promotion controller with its own canvas (the more-games button, the panel and its
// icon places), and the notice that progress will not be saved. The music is one of the common
// sounds (scene_kit.h). The more-games button shows on the menus only: in the mission it would
// cover the controls and the mini-map.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/save_notice.h"
#include "game/scenes/scene_kit.h"
#include "game/services/icon_ad_slot.h"
#include "game/services/mob_ads_network.h"
#include "game/services/more_games_visibility.h"
#include "game/services/scale_icons.h"
#include "game/services/server_icon_ad.h"

namespace tw::scenes {

namespace {

constexpr int kIconPlaces = 4;
// Over every other canvas (the fades included): the notice is short and takes no presses.
constexpr int kSaveNoticeSortOrder = 40;

void crossPromotion(Scene& scene, const GameSetup& setup) {
    const bool buttonShown = scene.buildIndex() != kMissionScene;
    object(scene, "moreGamesVisibility").addComponent<MoreGamesVisibility>().buttonShown =
        buttonShown;
    GameObject& root = canvas(scene, "ServerAds", kMoreGamesSortOrder);
    auto& feed = root.addComponent<ServerIconAD>();
    feed.fetchURL = setup.feedUrl;

    GameObject& moreGames =
        button(root, "moreGamesBtn", "More games", root, "MoreGamesClicked", {-540, 300}, {180, 70})
            .gameObject();
    // Where this copy is the run's first (a run that starts in a mission), it starts hidden.
    moreGames.setActive(buttonShown);
    feed.moreGamesButton = moreGames;
    GameObject& adsPanel = panel(root, "AdsPanel", false, Color{0.0f, 0.1f, 0.25f, 0.9f});
    feed.AdsPanel = adsPanel;
    label(adsPanel, "moreGamesTitle", "More games", {0, 220}, {600, 80}, 40);
    GameObject& frame = element(adsPanel, "iconsFrame", {0, 0}, {1000, 200});
    frame.addComponent<ScaleIcons>();
    for (int i = 0; i < kIconPlaces; ++i) {
        GameObject& place =
            element(adsPanel, "iconPlace" + std::to_string(i),
                    {-300.0f + 200.0f * static_cast<float>(i), 0.0f}, {160, 160}, false);
        place.addComponent<ui::Image>();
        place.addComponent<ui::Button>();
        place.addComponent<IconAdSlot>().indexOfAd = i;
        feed.iconsPlacements.emplace_back(place);
    }
    button(adsPanel, "closeMoreGamesBtn", "Close", root, "CancelMoreGames", {0, -220});
}

// A strip along the top, clear of the more-games button, shown once a run when the settings
// store keeps the values in memory only.
void saveNotice(Scene& scene) {
    GameObject& root = canvas(scene, "SaveNoticeCanvas", kSaveNoticeSortOrder);
    GameObject& strip = element(root, "saveNotice", {0, 336}, {640, 40}, false);
    auto& back = strip.addComponent<ui::Image>();
    back.color = Color{0.0f, 0.0f, 0.0f, 0.7f};
    back.raycastTarget = false;
    label(strip, "saveNoticeText", "Your progress will not be saved this time", {0, 0}, {640, 40},
          22);
    root.addComponent<SaveNotice>().notice = strip;
}

}  // namespace

void runWideServices(Scene& scene, const GameSetup& setup) {
    object(scene, "MobAdsNetwork").addComponent<MobAdsNetwork>();
    crossPromotion(scene, setup);
    saveNotice(scene);
}

}  // namespace tw::scenes
