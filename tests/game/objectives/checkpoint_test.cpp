// Checkpoint courses: counting, respawn point, finish object, the delayed win and the
// one-time announcements, with the player's body passing through real trigger volumes.
#include <gtest/gtest.h>

#include "game/objectives/count_points.h"
#include "game/objectives/final_point.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

class CheckpointTest : public ObjectivesTest {
protected:
    // A course of `count` checkpoints 10 m apart along +x, each with a marker child, and the
    // named sounds; the player's body (tagged "Player") starts well away from it.
    void course(int count) {
        extras = [this, count](Scene& s) {
            points.clear();
            sounds.clear();
            GameObject& group = make(s, "course");
            for (int i = 0; i < count; ++i) {
                GameObject& point =
                    make(s, "checkpoint" + std::to_string(i),
                         {10.0f * static_cast<float>(i + 1), 0, 0}, "Untagged", &group, i == 0);
                point.addComponent<BoxCollider>(
                    BoxColliderDef{.size = {2, 2, 2}, .isTrigger = true});
                point.addComponent<countPoints>();
                make(s, "marker" + std::to_string(i), {0, 1, 0}, "Untagged", &point, false);
                points.emplace_back(point);
            }
            for (const char* name : {"collectSound", "cheerSound"}) {
                sounds.emplace_back(make(s, name).addComponent<AudioSource>(
                    AudioSourceDef{.clip = AudioClip::tone(330.0f, 5.0f), .playOnAwake = false}));
            }
            rider = mover(s, "rider", {0, 0, -50}, "Player");
            prop = mover(s, "prop", {0, 0, -60}, "Untagged");
        };
    }
    // Puts `body` into checkpoint i and lets the physics see it.
    void enter(const Ref<GameObject>& body, int i) {
        body->transform().setPosition(points[static_cast<std::size_t>(i)]->transform().position());
        frames(2);
    }
    void leave(const Ref<GameObject>& body) {
        body->transform().setPosition({0, 0, -50});
        frames(2);
    }
    std::string text() const { return m.targetText->text; }

    std::vector<Ref<GameObject>> points;
    std::vector<Ref<AudioSource>> sounds;  // collect, cheer
    Ref<finalPoint> finish;
    Ref<GameObject> rider, prop;
};

TEST_F(CheckpointTest, ACourseOfThreeCountsDownAndIsWonTenSecondsAfterTheLast) {
    course(3);
    startMission(2);
    EXPECT_EQ(text(), "3");
    for (int i = 0; i < 3; ++i) {
        enter(rider, i);
        EXPECT_EQ(text(), std::to_string(2 - i)) << "after checkpoint " << i;
        EXPECT_EQ(gm().checkPointCounter, i + 1);
        // The respawn point is the checkpoint just collected, not the next one.
        expectNear(gm().hoverBoardRespawnPos, {10.0f * static_cast<float>(i + 1), 0, 0});
        EXPECT_FALSE(points[static_cast<std::size_t>(i)]->activeSelf());
        if (i < 2) {
            EXPECT_TRUE(points[static_cast<std::size_t>(i + 1)]->activeSelf());
        }
        // The marker stays behind in the world.
        GameObject* marker = runtime_.find("marker" + std::to_string(i));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->transform().parent(), nullptr);
        leave(rider);
    }
    EXPECT_TRUE(gm().allCheckPoints);
    EXPECT_TRUE(ctl().gameWin);
    EXPECT_TRUE(sounds[1]->isPlaying());
    EXPECT_TRUE(controlsHidden());
    // The finish object came out at the last checkpoint and now travels with the player.
    GameObject& finishObject = *m.finishes[1];
    EXPECT_TRUE(finishObject.activeSelf());
    expectNear(finishObject.transform().position(), {30, 0, 0});
    EXPECT_EQ(finishObject.transform().parent(), &m.player->transform());

    seconds(9.5f);
    EXPECT_FALSE(winShown());
    seconds(1.0f);
    EXPECT_TRUE(winShown());
}

TEST_F(CheckpointTest, OnlyThePlayerCollectsAndAFullCourseTakesNoMore) {
    course(1);
    startMission(2);
    enter(prop, 0);
    EXPECT_EQ(gm().checkPointCounter, 0);
    EXPECT_EQ(text(), "1");
    EXPECT_TRUE(points[0]->activeSelf());
    EXPECT_FALSE(sounds[0]->isPlaying());

    enter(rider, 0);
    EXPECT_EQ(gm().checkPointCounter, 1);
    // Shown again after the course is done, the checkpoint counts nothing more.
    leave(rider);
    points[0]->setActive(true);
    enter(rider, 0);
    EXPECT_EQ(gm().checkPointCounter, 1);
    EXPECT_EQ(text(), "0");
}

// Lost first, by a trigger or by the clock running out: the finish shows, nothing is won.
TEST_F(CheckpointTest, TheLastCheckpointAfterALossBringsOutTheFinishButNoWin) {
    for (bool timeUp : {false, true}) {
        SCOPED_TRACE(timeUp ? "the time is up" : "lost to a trigger");
        course(1);
        startMission(2);
        (timeUp ? ctl().timeOver : ctl().gameOver) = true;
        enter(rider, 0);
        EXPECT_TRUE(gm().allCheckPoints);
        EXPECT_TRUE(m.finishes[1]->activeSelf());
        EXPECT_FALSE(ctl().gameWin);
        EXPECT_FALSE(sounds[1]->isPlaying());
        seconds(11.0f);
        EXPECT_FALSE(winShown());
    }
}

TEST_F(CheckpointTest, AnnouncementsPlayOncePerInstallationOnTheirLevels) {
    struct Case {
        int level;
        int hover2Before, hover3Before;
        int hover2After, hover3After;
        bool first, second;  // announcement animators enabled
    };
    const Case cases[] = {
        {4, 0, 0, 2, 1, true, false},   // first finish of level 4
        {4, 2, 1, 2, 1, false, false},  // again: nothing
        {1, 0, 0, 1, 1, false, false},  // a level without an announcement only arms the keys
        {8, 1, 1, 1, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        store().setInt("hover2", c.hover2Before);
        store().setInt("hover3", c.hover3Before);
        course(1);
        startMission(c.level);
        enter(rider, 0);
        seconds(2.9f);
        EXPECT_FALSE(m.announcements[0]->enabled());
        seconds(0.2f);
        EXPECT_EQ(store().getInt("hover2"), c.hover2After);
        EXPECT_EQ(store().getInt("hover3"), c.hover3After);
        EXPECT_EQ(m.announcements[0]->enabled(), c.first);
        EXPECT_EQ(m.announcements[1]->enabled(), c.second);
    }
}

TEST_F(CheckpointTest, TheFinishObjectRunsTheWinOnlyOnceTheMissionIsWon) {
    extras = [this](Scene& s) { finish = make(s, "finish").addComponent<finalPoint>(); };
    startMission(2);
    finish->levelComp();
    frames(1);
    EXPECT_FALSE(winShown());
    ctl().gameWin = true;
    finish->levelComp();
    frames(1);
    EXPECT_TRUE(winShown());
}

}  // namespace
}  // namespace tw::test
