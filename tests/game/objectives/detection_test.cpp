// The rider's two chances and the prison escape, with the rider's board a real body running
// into real colliders.
#include <gtest/gtest.h>

#include "game/objectives/player_detect.h"
#include "game/objectives/prison_escape_checker.h"
#include "kits/vehicle/boat_camera.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

// Drives a rider's board into tagged obstacles and moves walkers to a prison gate, then reads the
// chances used, the loss flag and the game-over popup. Each fixture's constructor only stores an
// `extras` callback, and the objects and references come into being when a scene runs it, so a
// test starts its mission before touching them. Rider tests then go through runInto, which leaves
// the board stopped and the obstacles parked; prison tests set a walker's position directly.
class RiderTest : public ObjectivesTest {
protected:
    RiderTest() {
        extras = [this](Scene& s) {
            // The rider's board is the controller's gamePlayer: a weightless body with a
            // trigger that meets what it runs into.
            m.player->transform().setPosition({0, 10, 0});
            // The heading of 35 degrees is what the respawn test expects to survive; the tilts of
            // 20 and 10 are what it expects to be levelled out.
            m.player->transform().setEulerAngles({20, 35, 10});
            m.player->addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
            m.player->addComponent<BoxCollider>(BoxColliderDef{.isTrigger = true});
            detect = m.player->addComponent<playerDetect>();
            // The five-second tone outlasts runInto, so a sound started by the hit is still
            // playing when the test looks afterwards.
            ouch = make(s, "ouch").addComponent<AudioSource>(
                AudioSourceDef{.clip = AudioClip::tone(200.0f, 5.0f), .playOnAwake = false});
            follow = m.camera->addComponent<BoatCamera>();
            // The callback runs again for every mission a test starts; without this the list would
            // still hold the previous scene's obstacles.
            obstacles.clear();
            for (const char* tag : {"Untagged", "Ground", "runningCar", "water"})
                obstacles.emplace_back(
                    box(s, std::string("obstacle-") + tag, {0, -100, 0}, {4, 4, 1}, tag));
        };
    }
    // Sets the board going along +z at `speed` towards an obstacle of `tag` 1.5 m ahead, and
    // lets it get there.
    void runInto(const std::string& tag, float speed) {
        // The obstacle is 1 m thick, so its near face starts 1 m from the board's centre, along
        // world z whatever the board's heading.
        for (const auto& o : obstacles) {
            if (o->tag() == tag)
                o->transform().setPosition(m.player->transform().position() + Vec3(0, 0, 1.5f));
        }
        m.player->getComponent<Rigidbody>()->setVelocity({0, 0, speed});
        // At the slowest speed used, 1, the board covers 0.8 m in this time, and its own collider
        // has to reach across the rest of the 1 m gap.
        seconds(0.8f);
        // Parking the obstacles and stopping the board ends the contact, so a later call in the
        // same mission makes a fresh one.
        for (const auto& o : obstacles)
            o->transform().setPosition({0, -100, 0});
        m.player->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
        frames(2);
    }

    Ref<playerDetect> detect;
    Ref<AudioSource> ouch;
    Ref<BoatCamera> follow;
    std::vector<Ref<GameObject>> obstacles;
};

TEST_F(RiderTest, OnlyContactsFasterThanSixCrash) {
    struct Case {
        const char* tag;
        float speed;
        // Expected GameChances, which counts chances used up from 0, not chances left.
        int chancesTaken;
    };
    const Case cases[] = {
        {"Untagged", 6.0f, 0},  // exactly the threshold: a bump
        {"Untagged", 6.1f, 1},  // just above: a crash
        {"Ground", 9.0f, 0},    // a fast landing is no crash
        {"Untagged", 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        // A mission of its own for each case keeps the chance taken at 6.1 from turning a later
        // hit into a second one.
        startMission(2);
        runInto(c.tag, c.speed);
        EXPECT_EQ(gm().GameChances, c.chancesTaken);
        EXPECT_EQ(ouch->isPlaying(), c.chancesTaken > 0);
        EXPECT_FALSE(ctl().gameOver);
    }
}

TEST_F(RiderTest, AFirstCrashPutsTheRiderBackAboveTheLastCheckpointUpright) {
    startMission(2);
    // The board is expected back at {4, 2, -6}, one unit above this point.
    gm().hoverBoardRespawnPos = {4, 1, -6};
    runInto("Untagged", 8.0f);
    EXPECT_EQ(gm().GameChances, 1);
    runInto("Untagged", 8.0f);  // while the hit is handled, nothing more counts
    EXPECT_EQ(gm().GameChances, 1);
    seconds(1.0f);
    Transform& board = m.player->transform();
    expectNear(board.position(), {4, 2, -6});
    const Vec3 angles = board.eulerAngles();
    EXPECT_NEAR(angles.y, 35.0f, 0.1f);
    // A level angle may read just under 360: 359.95 folds to 0.05 here, where a plain comparison
    // with 0 would fail.
    EXPECT_NEAR(std::min(angles.x, 360.0f - angles.x), 0.0f, 0.1f);
    EXPECT_NEAR(std::min(angles.z, 360.0f - angles.z), 0.0f, 0.1f);
}

TEST_F(RiderTest, WaterFirstLosesTheMissionACarFirstOnlyCostsAChance) {
    startMission(2);
    // Speed 1 is far below the crash threshold, so the loss comes from the water itself and not
    // from the impact.
    runInto("water", 1.0f);
    EXPECT_EQ(gm().GameChances, 1);
    EXPECT_TRUE(ctl().gameOver);
    EXPECT_FALSE(gm().addForceOnPlayer);
    EXPECT_FALSE(follow->enabled());
    seconds(4.0f);
    EXPECT_TRUE(gameOverShown());

    startMission(2);
    runInto("runningCar", 1.0f);
    EXPECT_EQ(gm().GameChances, 1);
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_TRUE(follow->enabled());
}

TEST_F(RiderTest, ASecondHitOfAnyKindEndsTheMission) {
    for (const char* second : {"Untagged", "runningCar", "water"}) {
        SCOPED_TRACE(second);
        startMission(2);
        runInto("runningCar", 1.0f);
        seconds(2.0f);  // back on the board
        // Speed 8 matters for the "Untagged" wall, which counts only above 6.
        runInto(second, 8.0f);
        EXPECT_EQ(gm().GameChances, 2);
        EXPECT_TRUE(ctl().gameOver);
        EXPECT_TRUE(controlsHidden());
        // The popup's delay runs from the hit, which comes early in runInto: at speed 8 the 1 m
        // gap is closed in under 0.13 s. At least 3.5 s have therefore passed at the next check,
        // and 0.4 s more bring it to about 4.
        seconds(2.9f);
        EXPECT_FALSE(gameOverShown());
        seconds(0.4f);
        EXPECT_TRUE(gameOverShown());
    }
}

// A decided mission ignores the rider's crashes: won, or lost with the time running out.
TEST_F(RiderTest, AfterTheWinOrTheTimeUpCrashesAreIgnored) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "the time is up");
        startMission(2);
        (won ? ctl().gameWin : ctl().timeOver) = true;
        runInto("Untagged", 9.0f);
        runInto("water", 1.0f);
        EXPECT_EQ(gm().GameChances, 0);
        EXPECT_FALSE(ctl().gameOver);
        seconds(4.5f);
        EXPECT_FALSE(gameOverShown());
    }
}

// The car (or the water, if it has an animator) whose contact ends the ride plays its
// "death"; a car that only costs a chance, and a crash into a wall, touch nothing they hit.
TEST_F(RiderTest, TheHazardThatEndsTheRidePlaysItsDeath) {
    const struct {
        const char* second;
        float speed;
        bool dies;
    } cases[] = {{"runningCar", 1.0f, true}, {"water", 1.0f, true}, {"Untagged", 8.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("a car, then ") + c.second);
        startMission(2);
        std::vector<Ref<Animator>> played;
        AnimatorControllerBuilder b;
        b.addTrigger("death");
        b.addState({.name = "drive", .loop = true});
        const AnimatorNode dead = b.addState({.name = "dead"});
        // Nothing leads out of "dead", so a trigger fired during runInto still shows when the
        // states are read later.
        b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
        const auto controller = b.build();
        for (const auto& o : obstacles)
            played.emplace_back(o->addComponent<Animator>(controller));
        frames(1);
        runInto("runningCar", 1.0f);
        seconds(2.0f);
        for (const auto& a : played)
            EXPECT_FALSE(a->getCurrentAnimatorStateInfo(0).isName("dead")) << "a first car";
        runInto(c.second, c.speed);
        ASSERT_TRUE(ctl().gameOver);
        for (const auto& a : played) {
            // Only the obstacle hit last may be in "dead", and a wall not even then: its `dies` is
            // false.
            const bool hitLast = a->gameObject().tag() == c.second;
            EXPECT_EQ(a->getCurrentAnimatorStateInfo(0).isName("dead"), hitLast && c.dies)
                << a->gameObject().name();
        }
    }
}

class PrisonTest : public ObjectivesTest {
protected:
    PrisonTest() {
        extras = [this](Scene& s) {
            GameObject& gate = box(s, "gate", {0, 0, 20}, {4, 4, 4}, "Untagged", true);
            gate.addComponent<prisonEscapeChecker>();
            // The alarm is a child of the gate and starts inactive, so finding it active shows
            // that the checker switched it on.
            alarm = make(s, "alarm", Vec3(0.0f), "Untagged", &gate, false);
            walkers.clear();
            // The tests pick walkers by index: 0 is "run", 1 is "companion", 2 is "Player".
            for (const char* tag : {"run", "companion", "Player"})
                walkers.emplace_back(mover(s, std::string("walker-") + tag, {0, 0, -20}, tag));
        };
    }
    Ref<GameObject> alarm;
    std::vector<Ref<GameObject>> walkers;
};

TEST_F(PrisonTest, AnEscapeeAtTheGateLosesTheMissionSixSecondsLater) {
    for (int escapee : {0, 1}) {
        startMission(7);
        walkers[static_cast<std::size_t>(escapee)]->transform().setPosition({0, 0, 20});
        frames(2);
        EXPECT_TRUE(alarm->activeSelf());
        EXPECT_TRUE(ctl().gameOver);
        seconds(5.9f);
        EXPECT_FALSE(gameOverShown());
        seconds(0.2f);
        EXPECT_TRUE(gameOverShown());
    }
}

TEST_F(PrisonTest, AnEscapeAfterTheTimeIsUpChangesNothing) {
    startMission(7);
    ctl().timeOver = true;
    walkers[0]->transform().setPosition({0, 0, 20});
    // Longer than the six seconds a lost escape takes to show its popup, so a late one would be
    // caught.
    seconds(6.5f);
    EXPECT_FALSE(alarm->activeSelf());
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_FALSE(gameOverShown());
}

TEST_F(PrisonTest, ThePlayerAtTheGateChangesNothing) {
    startMission(7);
    walkers[2]->transform().setPosition({0, 0, 20});
    frames(2);
    EXPECT_FALSE(alarm->activeSelf());
    EXPECT_FALSE(ctl().gameOver);
}

}  // namespace
}  // namespace tw::test
