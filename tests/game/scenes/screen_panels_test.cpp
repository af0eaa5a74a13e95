// The panels each screen lists for watchers outside the game, and that they are the panels a
// person sees open: the consent popup over the first main menu, the story and the win popup
// in a mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/screen_panels.h"
#include "tests/game/scenes/scenes_fixture.h"

namespace tw::test {
namespace {

class ScreenPanelsTest : public ScenesTest {
protected:
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const Ref<GameObject>& p : scenes::screenPanels(runtime_))
            out.push_back(p ? p->name() : "(gone)");
        return out;
    }
    std::vector<std::string> open() {
        std::vector<std::string> out;
        for (const Ref<GameObject>& p : scenes::screenPanels(runtime_)) {
            if (p && p->activeSelf()) out.push_back(p->name());
        }
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(ScreenPanelsTest, EachScreenListsItsPanelsThenTheMoreGamesPanel) {
    const struct {
        int scene;
        Names panels;
    } cases[] = {
        {scenes::kMainMenuScene, {"privacyBox", "newPrivacy", "exitBox", "loading", "AdsPanel"}},
        {scenes::kLevelSelectScene, {"privacyBox", "loading", "AdsPanel"}},
        {scenes::kWeaponSelectScene, {"warning2", "warning3", "AdsPanel"}},
        {scenes::kMissionScene,
         {"winPopup", "timeUpPopup", "gameOverPopup", "pausePopup", "finalWinPopup", "rateUsPopup",
          "loadingPanel", "Story", "gunMsg", "AdsPanel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        EXPECT_EQ(names(), c.panels);
    }
}

TEST_F(ScreenPanelsTest, TheOpenPanelsAreTheOnesOnScreen) {
    load(scenes::kMainMenuScene);
    EXPECT_EQ(open(), Names{"privacyBox"}) << "the consent question of a first start";

    startMission(2);
    EXPECT_EQ(open(), Names{"Story"});
    beginPlay();
    EXPECT_EQ(open(), Names{});
    gm().runTargetDead = 3;
    seconds(4.5f);
    EXPECT_EQ(open(), Names{"winPopup"});
}

}  // namespace
}  // namespace tw::test
