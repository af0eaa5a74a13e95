// The main menu as a player sees it, in a real window (under xvfb-run): the sky and waves of
// its backdrop, gulls in the sky, and the Play button breathing between two pictures.
#include <gtest/gtest.h>

#include "engine/platform/network.h"
#include "game/core/game_constants.h"
#include "game/core/stored_keys.h"
#include "game/scenes/game_scenes.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

class MenuScreenshot : public WindowTest {};

TEST_F(MenuScreenshot, BackdropGullsAndBreathingPlayButtonAreOnScreen) {
    setReachability(Reachability::Unreachable);
    scenes::addGameScenes(runtime_->sceneList());
    prefs::setInt(keys::kPrivacy, 2);  // consent given: the menu shows at once
    runtime_->loadScene(scenes::kMainMenuScene);
    frames(30);
    const Shot first = shot();
    frames(48);  // 0.8 s on: half a breath later
    const Shot second = shot();
    setReachability(Reachability::Detect);

    // The sky at the top, blue; the waves at the bottom, blue too and with foam.
    EXPECT_TRUE(isBlueish(second.at(200, 700)));
    EXPECT_TRUE(isBlueish(second.at(200, 40)));
    // Gulls: white specks in the sky band somewhere across the screen.
    int white = 0;
    for (int y = 420; y < 640; y += 2)
        for (int x = 0; x < 1280; x += 2)
            white += second.at(x, y).brightness() > 235;
    EXPECT_GT(white, 5);
    // The Play button (at 640, 420) has grown or shrunk between the two pictures: the pixels
    // at its edge differ.
    int changed = 0;
    for (int x = 500; x < 780; ++x)
        for (int y : {382, 383, 384, 456, 457, 458})
            changed += distance(first.at(x, y), second.at(x, y)) > 30;
    EXPECT_GT(changed, 20);
}

}  // namespace
}  // namespace tw::test
