// The win popup's stars are earned: one for the win, one for keeping half the health, one for
// a third of the clock left. The best of each level is kept and shown under its tile.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "game/core/progress.h"
#include "game/mission/time_handler.h"
#include "game/scenes/win_stars.h"
#include "kits/weapons/hit_points.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class StarsTest : public ScenesTest {
protected:
    bool drawn(const std::string& name) {
        for (const ui::UiNode& n : ui::layoutUi(runtime_))
            if (n.object->name() == name) return true;
        return false;
    }
    // How many of the three stars named `prefix` 1..3 are drawn lit (in full colour).
    int litStars(const std::string& prefix) {
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            GameObject* star = runtime_.find(prefix + std::to_string(i));
            if (star && drawn(star->name()) && star->getComponent<ui::Image>()->color.a > 0.9f)
                ++lit;
        }
        return lit;
    }
    // Level 2 won with `damage` taken by the boat (200 hit points) and `secondsLeft` of its
    // five minutes on the clock, through the kill target.
    void winLevel2(int damage, float secondsLeft) {
        startMission(2);
        beginPlay();
        seconds(0.5f);
        if (damage > 0) runtime_.find("playerBoat")->getComponent<HitPoints>()->applyDamage(damage);
        auto* clock = runtime_.findObjectOfType<TimeHandler>();
        ASSERT_TRUE(clock);
        clock->f_Munites = static_cast<float>(static_cast<int>(secondsLeft / 60.0f));
        clock->f_Seconds = secondsLeft - 60.0f * clock->f_Munites;
        gm().runTargetDead = 3;
        ASSERT_TRUE(runUntil([&] { return drawn("winPopup"); }, 6.0f));
        frames(1);
    }
};

TEST_F(StarsTest, TheStarsComeFromTheHealthLeftAndTheClock) {
    const struct {
        const char* how;
        int damage;
        float secondsLeft;
        int stars;
    } cases[] = {
        {"unhurt and quick", 0, 280.0f, 3},
        {"badly hurt, quick", 140, 280.0f, 2},
        {"unhurt, at the last minute", 0, 60.0f, 2},
        {"badly hurt, at the last minute", 140, 60.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        winLevel2(c.damage, c.secondsLeft);
        EXPECT_EQ(litStars("winPopupStar"), c.stars);
        EXPECT_EQ(runtime_.find("winPopup")->getComponent<scenes::WinStars>()->earned(), c.stars);
    }
    EXPECT_EQ(bestStars(2), 3) << "the best is kept, not the last";
}

TEST_F(StarsTest, TheBestStarsOfEachLevelShowUnderItsTile) {
    winLevel2(140, 280.0f);  // two stars
    load(scenes::kLevelSelectScene);
    EXPECT_EQ(litStars("level2Star"), 2);
    EXPECT_EQ(litStars("level1Star"), 0);
    EXPECT_FALSE(drawn("level1Star1")) << "no stars under a level not won";
    EXPECT_TRUE(drawn("level2Star3")) << "the star not won shows dim";

    winLevel2(0, 280.0f);  // three
    load(scenes::kLevelSelectScene);
    EXPECT_EQ(litStars("level2Star"), 3);
}

}  // namespace
}  // namespace tw::test
