// Nothing of a mission runs before its play begins: while the story (and level 1's opening
// animation) shows, the enemies stand with their guns silent, the hazards and the people of
// the harbour wait, the gun boat waits at its start and the clock has not started, so that a
// child who reads the story for a while is no worse off than one who presses Play at once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kits/shooter/health.h"
#include "kits/shooter/turret.h"
#include "kits/weapons/damage_receiver.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class PlayBeginsTest : public ScenesTest {
protected:
    // The hit points of what the enemies shoot at in the level's mode.
    float playerPoints() {
        if (GameObject* gunner = runtime_.find("myPlayer")) {
            if (auto* h = gunner->getComponent<CharacterHealth>()) return h->current();
        }
        for (const char* name : {"playerBoat", "machineGun"}) {
            if (GameObject* g = runtime_.find(name)) {
                if (auto* r = g->getComponent<DamageReceiver>())
                    return static_cast<float>(r->hitPoints);
            }
        }
        return 0.0f;
    }
    int shotsFired() {
        int n = 0;
        for (const Turret* t : runtime_.findObjectsOfType<Turret>(true))
            n += t->shotsFired();
        return n;
    }
    // Where everything that could move by itself stands on the ground: the enemies, the
    // people of the harbour, the ferry and the player's vehicles.
    std::map<std::string, Vec2> whereThingsStand() {
        std::map<std::string, Vec2> at;
        const auto note = [&](const GameObject* g) {
            if (!g) return;
            const Vec3 p = g->transform().position();
            at[g->name()] = {p.x, p.z};
        };
        for (const GameObject* g : runtime_.findWithTag("Enemy"))
            note(g);
        for (const char* name : {"prisoner1", "prisoner2", "runaway", "knifeman",
                                 "protectedPerson", "ferry", "gunBoat", "playerBoat",
                                 "myPlayer", "rollingBall", "crossingCar1", "barrierPivot"})
            note(runtime_.find(name));
        return at;
    }

    struct Run {
        bool won = false;
        bool decidedBeforePlay = false;
        float pointsLostBeforePlay = 0.0f;
        float playSeconds = 0.0f;  // from the start of play to the outcome
    };
    // Plays `level` with the autopilot reading the story `reading` seconds, on `seed`.
    Run play(int level, unsigned seed, double reading) {
        runtime_.random().seed(seed);
        startMission(level);
        Run run;
        const float fullPoints = playerPoints();
        Autopilot pilot(0.0, seed, reading);
        bool playing = false;
        for (int i = 0; i < static_cast<int>(200.0f / kFrame) && !decided(); ++i) {
            pilot.beforeFrame(runtime_);
            frames(1);
            gameControler* c = controller();
            if (!c) break;
            if (!playing && c->playGame) {
                playing = true;
                run.decidedBeforePlay = decided();
                run.pointsLostBeforePlay = fullPoints - playerPoints();
            }
            if (playing) run.playSeconds += kFrame;
        }
        pilot.letGo(runtime_);
        run.won = controller() && controller()->gameWin;
        return run;
    }
};

// The story read for 9 seconds, as a slow reader does (the panel closes itself at 10): the
// same wins as at once, on the level whose raiders close in on the gun position and the one
// whose knifeman walks to the person the player protects. Both used to be lost by every
// reader who took 6 seconds or more.
TEST_F(PlayBeginsTest, ReadingTheStoryForNineSecondsWinsAsOftenAsPressingPlayAtOnce) {
    for (int level : {3, 7}) {
        int winsAtOnce = 0, winsAfterReading = 0;
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            const Run atOnce = play(level, seed, 0.0);
            const Run reader = play(level, seed, 9.0);
            winsAtOnce += atOnce.won;
            winsAfterReading += reader.won;
            EXPECT_FALSE(reader.decidedBeforePlay);
            EXPECT_EQ(reader.pointsLostBeforePlay, 0.0f);
            // Play itself runs as it would have.
            EXPECT_EQ(reader.won, atOnce.won);
            EXPECT_NEAR(reader.playSeconds, atOnce.playSeconds, 1.0f);
        }
        EXPECT_EQ(winsAfterReading, winsAtOnce) << "level " << level;
        EXPECT_GT(winsAtOnce, 0) << "level " << level;
    }
}

// On every level, 9 seconds of story (and, on level 1's first run, its whole opening
// animation before it) move no enemy, person or hazard, fire no shot, take no hit point and
// start no clock; once play begins the enemies come and the clock runs.
TEST_F(PlayBeginsTest, NothingMovesOrFiresWhileTheStoryShows) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        store().setInt(keys::kCurrentLevel, level);
        store().setInt(keys::kAnim, level == 1 ? 1 : 2);  // level 1: the unskippable first run
        load(scenes::kMissionScene);
        frames(5);
        const std::map<std::string, Vec2> before = whereThingsStand();
        const float points = playerPoints();
        ASSERT_TRUE(runUntil([&] { return shown("StoryPlayBtn"); }, 40.0f));
        seconds(9.0f);
        ASSERT_FALSE(controller()->playGame);
        const std::map<std::string, Vec2> after = whereThingsStand();
        for (const auto& [name, at] : before) {
            ASSERT_TRUE(after.count(name)) << name;
            EXPECT_LT(glm::length(after.at(name) - at), 0.05f) << name << " moved";
        }
        EXPECT_EQ(shotsFired(), 0);
        EXPECT_EQ(playerPoints(), points);
        EXPECT_FALSE(decided());
        EXPECT_FALSE(gm().b_IsTimeEnable);
        EXPECT_EQ(gm().runTargetDead, 0);

        press("StoryPlayBtn");
        EXPECT_TRUE(gm().b_IsTimeEnable);
        seconds(5.0f);
        int enemiesMoved = 0;
        const std::map<std::string, Vec2> inPlay = whereThingsStand();
        for (const GameObject* g : runtime_.findWithTag("Enemy")) {
            if (before.count(g->name()) &&
                glm::length(inPlay.at(g->name()) - before.at(g->name())) > 0.5f)
                ++enemiesMoved;
        }
        // Enemies come within seconds of play, but for the troops of levels 1 and 4, who
        // stand at the far end of the deck until the gunner (or the rider) comes near.
        if (level != 1 && level != 4) {
            EXPECT_GT(enemiesMoved, 0);
        }
    }
}

}  // namespace
}  // namespace tw::test
