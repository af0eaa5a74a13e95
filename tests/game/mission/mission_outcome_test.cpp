// The mission's outcome as a watcher outside the game reads it (the program's trace, its
// balance report, the end of a run): one watch follows a whole run, from a menu through a
// mission's story, play and outcome, into the next load of the mission.
#include <gtest/gtest.h>

#include "game/core/level_table.h"
#include "game/mission/mission_outcome.h"
#include "mission_fixture.h"

namespace tw::test {
namespace {

class MissionOutcomeTest : public MissionTest {
protected:
    MissionOutcome read() { return watch.read(runtime_); }
    MissionWatch watch;
};

TEST_F(MissionOutcomeTest, AWatchFollowsAMissionFromTheMenuThroughPlayToItsWin) {
    runtime_.loadScene(0);
    frames(1);
    gm().runTargetDead = 2;
    EXPECT_FALSE(read().inMission);
    EXPECT_EQ(read().kills, 2) << "the counters read outside a mission too";

    startMission(2);
    MissionOutcome now = read();
    EXPECT_TRUE(now.inMission);
    EXPECT_EQ(now.level, 2);
    EXPECT_EQ(now.killTarget, 3);
    EXPECT_EQ(now.kills, 0) << "the mission starts its counters afresh";
    EXPECT_FALSE(now.inPlay) << "the story shows";
    EXPECT_FALSE(now.decided());

    beginPlay();
    EXPECT_TRUE(read().inPlay);
    gm().runTargetDead = 3;
    frames(1);
    now = read();
    EXPECT_TRUE(now.won);
    EXPECT_TRUE(now.decided());
    EXPECT_FALSE(now.lost || now.timeUp);
    EXPECT_EQ(now.kills, 3);
    seconds(4.2f);  // the win popup: not the last level's
    EXPECT_FALSE(read().finalPopupShown);

    // The next level loads a new mission scene, watched as it starts.
    ctl().nextLevel();
    frames(2);
    now = read();
    EXPECT_TRUE(now.inMission);
    EXPECT_EQ(now.level, 3);
    EXPECT_FALSE(now.decided());
    EXPECT_FALSE(now.inPlay);
}

TEST_F(MissionOutcomeTest, TheLastLevelsWinShowsTheFinalPopup) {
    startMission(8);
    beginPlay();
    gm().runTargetDead = 3;
    seconds(3.5f);
    EXPECT_TRUE(read().won);
    EXPECT_FALSE(read().finalPopupShown);
    seconds(1.0f);
    EXPECT_TRUE(read().finalPopupShown);
}

TEST_F(MissionOutcomeTest, ALossSaysWhatLostIt) {
    struct Case {
        const char* what;
        void (*lose)(gameControler&, GameManager&);
        const char* cause;
    };
    const Case cases[] = {
        {"the player's death", [](gameControler&, GameManager& gm) { gm.isPlayerDead = true; },
         "player killed"},
        {"a trigger that names its cause",
         [](gameControler& c, GameManager&) {
             c.gameOver = true;
             c.lossCause = "stranded on a sand bank";
             c.hideControls();
             c.callGameOver2();
         },
         "stranded on a sand bank"},
        {"a trigger that does not",
         [](gameControler& c, GameManager&) {
             c.gameOver = true;
             c.callGameOver2();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMission(1);
        beginPlay();
        c.lose(ctl(), gm());
        frames(1);
        const MissionOutcome now = read();
        EXPECT_TRUE(now.lost);
        EXPECT_FALSE(now.won || now.timeUp);
        if (c.cause)
            EXPECT_STREQ(now.lossCause, c.cause);
        else
            EXPECT_EQ(now.lossCause, nullptr);
        gm().isPlayerDead = false;
    }
}

TEST_F(MissionOutcomeTest, ACourseHasNoKillTarget) {
    levelTargets[3] = kCourseKillTarget;
    startMission(4);
    EXPECT_EQ(read().level, 4);
    EXPECT_EQ(read().killTarget, 0);
}

}  // namespace
}  // namespace tw::test
