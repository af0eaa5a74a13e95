// The mission from its creation until play begins: level roots, modes, the opening animation
// of level 1 and its skip, the story panel.
#include <gtest/gtest.h>

#include "mission_fixture.h"

namespace tw::test {
namespace {

using StartTest = MissionTest;

// Each test starts the mission through startMission, lets simulated time run and reads the result
// from the references in m, the GameManager and the stored settings. Waits within a test add up,
// so each step counts on top of those before it. The stored "anim" value links one start of level
// 1 to the next: it is 1 until the opening itself has opened the story, then 2, and a restart then
// offers the skip. The remaining tests cover what a start sets up and resets, and how the story
// panel gives way to play.
TEST_F(StartTest, FirstRunOfLevelOnePlaysTheOpeningThenTheStory) {
    startMission(1);
    EXPECT_EQ(store().getInt("anim"), 1);
    EXPECT_FALSE(shown(m.skip));  // the skip only shows once the opening has been seen
    EXPECT_TRUE(shown(m.levels[0]));
    EXPECT_TRUE(shown(m.animationRoot));
    EXPECT_FALSE(shown(m.story));

    seconds(16.5f);  // the first cut: a fade, then stage 2
    EXPECT_TRUE(m.fade->enabled());
    seconds(2.0f);
    EXPECT_FALSE(shown(m.levelObjects[0]));
    EXPECT_TRUE(shown(m.levelObjects[2]));
    seconds(19.0f);  // 37.5 s
    EXPECT_FALSE(shown(m.story));
    EXPECT_EQ(store().getInt("anim"), 1);
    seconds(0.6f);  // 38.1 s
    EXPECT_TRUE(shown(m.story));
    EXPECT_FALSE(shown(m.animationRoot));
    EXPECT_FALSE(shown(m.levelObjects[3]));
    EXPECT_EQ(store().getInt("anim"), 2);

    // The next start of level 1 offers the skip.
    ctl().restart();
    frames(2);
    EXPECT_TRUE(shown(m.skip));
}

// At 20 s the first cut, near 16.5 s, has already passed, so the skip runs on its own schedule: a
// fade about 1 s after the call and the story about 3 s after it. The waits of 1.05 s and 2 s end
// just past those two moments.
TEST_F(StartTest, SkipLateInTheOpening) {
    startMission(1);
    seconds(20.0f);
    ctl().skipAnimation();
    frames(1);
    EXPECT_FALSE(shown(m.skip));
    EXPECT_FALSE(m.fade->enabled());  // reset to clear at once
    seconds(1.05f);
    EXPECT_TRUE(m.fade->enabled());
    EXPECT_TRUE(shown(m.animationRoot));
    seconds(2.0f);
    EXPECT_FALSE(shown(m.animationRoot));
    EXPECT_TRUE(shown(m.story));
    EXPECT_EQ(store().getInt("anim"), 1);  // a skip leaves the opening counted as not seen
    // Unskipped, the opening would end about 38 s after the start. 20 + 3 + 20 s is 43 s, so an
    // "anim" still at 1 here means its last step did not run.
    seconds(20.0f);                        // the opening's own steps never come back
    EXPECT_EQ(store().getInt("anim"), 1);
}

// Before the first cut, two paths act on a skip: the opening opens the story and stores 2, and the
// skip's own timer still hides the animation root 3 s after the call. The story has to survive
// that second step.
TEST_F(StartTest, SkipEarlyInTheOpening) {
    startMission(1);
    seconds(14.0f);
    ctl().skipAnimation();
    seconds(2.1f);  // 16.1 s: the opening finds the skip and opens the story itself
    EXPECT_TRUE(shown(m.story));
    EXPECT_EQ(store().getInt("anim"), 2);
    EXPECT_TRUE(shown(m.animationRoot));
    seconds(1.0f);  // 3 s after the skip
    EXPECT_FALSE(shown(m.animationRoot));
    EXPECT_TRUE(shown(m.story));
    seconds(10.0f);
    EXPECT_TRUE(ctl().playGame);
}

TEST_F(StartTest, EachModeSetsUpItsObjects) {
    const struct {
        int level;
        bool shooter, ship, firstPerson;
        bool flatSea, waterPlays, opening;
        int path;  // -1: none
        float speed;
    } cases[] = {
        {1, true, false, false, true, false, true, -1, 8.0f},
        {4, true, false, false, true, false, false, -1, 8.0f},
        {7, true, false, false, true, false, false, -1, 8.0f},
        {2, false, true, false, false, true, false, -1, 8.0f},
        {5, false, true, false, false, true, false, -1, 8.0f},
        {8, false, true, false, false, true, false, -1, 8.0f},
        {3, false, false, true, false, true, false, 0, 8.0f},
        {6, false, false, true, false, true, false, 1, 5.0f},
    };
    // The mode flags live in GameManager, not in the scene, so the expected false values matter as
    // much as the true ones: going from level 7 to level 2 has to clear shooterControls as well as
    // set playerShipControls.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        startMission(c.level);
        EXPECT_TRUE(shown(m.levels[static_cast<std::size_t>(c.level - 1)]));
        EXPECT_EQ(gm().shooterControls, c.shooter);
        EXPECT_EQ(gm().playerShipControls, c.ship);
        EXPECT_EQ(gm().firstPersonControls, c.firstPerson);
        EXPECT_EQ(shown(m.gunner), c.shooter);
        EXPECT_EQ(shown(m.ship), c.ship);
        EXPECT_EQ(shown(m.autoBoat), c.firstPerson);
        EXPECT_EQ(shown(m.levelObjects[5]), c.shooter);
        EXPECT_EQ(m.flatSea->enabled(), c.flatSea);
        EXPECT_EQ(shown(m.wavy), !c.flatSea);
        EXPECT_EQ(m.water->isPlaying(), c.waterPlays);
        EXPECT_EQ(shown(m.animationRoot), c.opening);
        EXPECT_EQ(shown(m.story), !c.opening);
        // The fixture creates gunner and ship without a pose of their own. These numbers are those
        // of its shooterPos and Boat1Pos objects, so they show that the start moved the player
        // there.
        if (c.shooter) {
            EXPECT_EQ(m.gunner->transform().position(), Vec3(1, 2, 3));
            EXPECT_NEAR(m.gunner->transform().eulerAngles().y, 90.0f, 1e-3f);
        }
        if (c.ship) {
            EXPECT_EQ(m.ship->transform().position(), Vec3(10, 0, 10));
        }
        if (c.path >= 0) {
            EXPECT_EQ(m.follower->path.get(), m.paths[static_cast<std::size_t>(c.path)].get());
            EXPECT_EQ(gm().gunNumber, 1);
        }
        // 8 is the speed the fixture gives the follower, so level 6 is the one case where the
        // start changes it.
        EXPECT_FLOAT_EQ(m.follower->speed, c.speed);
        EXPECT_EQ(m.map->getComponent<MiniMap>()->target.get(), c.shooter ? m.gunner.get()
                                                                : c.ship  ? m.ship.get()
                                                                          : m.autoBoat.get());
        // Play controls stay hidden until the story closes.
        EXPECT_FALSE(shown(m.map));
        for (int i : {0, 3, 4})
            EXPECT_FALSE(canvas(i)) << i;
    }
}

TEST_F(StartTest, SceneStartResetsTheMissionCountersAndHidesTheBanner) {
    // These leftovers have to be in place before the load, as if an earlier mission had ended with
    // them.
    gm().GameChances = 3;
    gm().checkPointCounter = 2;
    gm().allCheckPoints = true;
    gm().isPlayerDead = true;
    gm().runTargetDead = 5;
    gm().targetDead = true;
    gm().remainingTarget = 4;
    AudioListener::setPause(true);
    startMission(2);
    EXPECT_EQ(gm().GameChances, 0);
    EXPECT_EQ(gm().checkPointCounter, 0);
    EXPECT_FALSE(gm().allCheckPoints);
    EXPECT_FALSE(gm().isPlayerDead);
    EXPECT_EQ(gm().runTargetDead, 0);
    EXPECT_FALSE(gm().targetDead);
    EXPECT_EQ(gm().remainingTarget, 0);
    EXPECT_TRUE(gm().addForceOnPlayer);
    EXPECT_TRUE(gm().mobileControls);
    EXPECT_FALSE(AudioListener::paused());
    EXPECT_FLOAT_EQ(m.music->volume, 0.4f);
    EXPECT_EQ(store().getInt("rate"), 1);
    EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
}

TEST_F(StartTest, StoryClosesAfterTenSecondsOrEarlierByHand) {
    startMission(2);
    seconds(9.9f);
    EXPECT_FALSE(ctl().playGame);
    seconds(0.2f);
    EXPECT_TRUE(ctl().playGame);
    EXPECT_FALSE(shown(m.story));
    EXPECT_TRUE(shown(m.map));
    EXPECT_TRUE(canvas(3));
    EXPECT_FALSE(canvas(0));
    EXPECT_TRUE(shown(m.wavy));  // the wavy sea comes back for play
    EXPECT_FALSE(m.flatSea->enabled());
    EXPECT_TRUE(m.button->isPlaying());

    // Level 4 is a shooter level, so its controls are on canvas 0, where the ship level above used
    // canvas 3.
    startMission(4);
    beginPlay();  // a control on the panel closes it at once
    EXPECT_TRUE(ctl().playGame);
    EXPECT_TRUE(canvas(0));
    // Hiding the controls makes the pending ten-second call observable: if it still acted, canvas
    // 0 would come back.
    ctl().hideControls();
    seconds(10.5f);  // the scheduled call acts no more
    EXPECT_FALSE(canvas(0));
}

TEST_F(StartTest, StoredLevelOutsideTheLevelsPlaysTheNearestAndStoresIt) {
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {9, 8}, {40, 8}};
    for (auto [stored, played] : cases) {
        SCOPED_TRACE(stored);
        startMission(stored);
        EXPECT_EQ(store().getInt("currentLevel"), played);
        EXPECT_TRUE(shown(m.levels[static_cast<std::size_t>(played - 1)]));
        // The cases end on level 1, a shooter level, or level 8, a ship level, so one of these two
        // flags must be set.
        EXPECT_TRUE(gm().shooterControls || gm().playerShipControls);
    }
}

}  // namespace
}  // namespace tw::test
