// Stranding, sinking and drowning: the failure triggers over real ray casts, triggers and
// tweens, and the first decided outcome standing against each of them.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/objectives/check_ground.h"
#include "game/objectives/player_death.h"
#include "game/objectives/water_game_over.h"
#include "kits/joystick/joystick.h"
#include "kits/motion/move_and_rotate.h"
#include "kits/shooter/camera_controller.h"
#include "kits/shooter/camera_handler.h"
#include "kits/shooter/camera_monitor.h"
#include "kits/vehicle/drive_button.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

// Land at x < 0, water at x > 0, both with their tops at y = 0.
constexpr Vec3 kAground{-10, 0.5f, 0};
// Both points lie half a unit above the surface and differ only in x, so moving between them
// changes just what is under the boat.
constexpr Vec3 kAfloat{10, 0.5f, 0};

// Sets a boat over land or sea and lets checkGround judge what lies beneath it. The tests read its
// stranded time, the controls it locks and the mission's outcome.
class StrandingTest : public ObjectivesTest {
protected:
    StrandingTest() {
        extras = [this](Scene& s) {
            box(s, "land", {-10, -0.5f, 0}, {20, 1, 20}, "Ground");
            box(s, "sea", {10, -0.5f, 0}, {20, 1, 20}, "water");
            GameObject& b = mover(s, "boat", kAfloat, "Player");
            for (int i = 0; i < 2; ++i)
                buttons.emplace_back(
                    make(s, "drive" + std::to_string(i)).addComponent<DriveButton>());
            stick = make(s, "stick").addComponent<Joystick>();
            auto& probe = b.addComponent<checkGround>();
            // The probe gets the same buttons and joystick that controlsLocked reads, so the tests
            // see its effect directly.
            probe.btns = buttons;
            probe.shipJoystick = stick;
            boat = probe;
        };
    }
    // The boat's body is kinematic unless a test changes that, so it stays where it is put for the
    // whole time.
    void at(Vec3 p, float forSeconds) {
        boat->transform().setPosition(p);
        seconds(forSeconds);
    }
    // True only when all three controls are off. A false result therefore shows that at least one
    // is on, not that each of them is.
    bool controlsLocked() const {
        return !buttons[0]->enabled() && !buttons[1]->enabled() && !stick->enabled();
    }

    Ref<checkGround> boat;
    std::vector<Ref<DriveButton>> buttons;
    Ref<Joystick> stick;
};

TEST_F(StrandingTest, OnlyMoreThanThreeSecondsOfNetStrandingLoseTheMission) {
    startMission(2);
    at(kAground, 2.5f);
    EXPECT_TRUE(controlsLocked());
    at(kAfloat, 1.0f);
    EXPECT_FALSE(controlsLocked());
    // Time afloat is taken back off: 2.5 s aground, less 1 s afloat, plus 1 s aground leaves 2.5
    // s. A plain sum of the time aground would be 3.5 s and lose the mission.
    at(kAground, 1.0f);
    EXPECT_NEAR(boat->strandedSeconds(), 2.5f, 0.1f);
    EXPECT_FALSE(ctl().gameOver);

    // Aground on: lost at the first once-a-second tick after the net time passes 3 seconds.
    float passedAt = -1.0f;
    // The limit of 20 s ends the loop if the loss never comes; the assertion after it then fails
    // instead of the test hanging.
    while (!ctl().gameOver && time().time() < 20.0f) {
        frames(1);
        // Keeps the first moment the net time is seen above 3 s; -1 means not yet.
        if (passedAt < 0.0f && boat->strandedSeconds() > 3.0f) passedAt = time().time();
    }
    ASSERT_TRUE(ctl().gameOver);
    ASSERT_GT(passedAt, 0.0f);
    EXPECT_GT(boat->strandedSeconds(), 3.0f);
    // The loss must come in a later frame than the crossing, and at most one tick later, with 0.03
    // s allowed for the frame steps.
    EXPECT_GT(time().time() - passedAt, 0.0f);
    EXPECT_LE(time().time() - passedAt, 1.0f + 0.03f);
    EXPECT_TRUE(controlsHidden());
    // Together with the next wait this brackets the popup between 3.8 and 4.1 s after the loss.
    seconds(3.8f);
    EXPECT_FALSE(gameOverShown());
    seconds(0.3f);
    EXPECT_TRUE(gameOverShown());
}

TEST_F(StrandingTest, AfterALossTheProbeLeavesControlsAndTimeAlone) {
    startMission(2);
    ctl().gameOver = true;
    // Five seconds would be enough to lose an undecided mission: 3 s of stranding and up to 1 s
    // for the tick.
    at(kAground, 5.0f);
    EXPECT_FALSE(controlsLocked());
    EXPECT_EQ(boat->strandedSeconds(), 0.0f);
}

TEST_F(StrandingTest, StrandingAfterTheWinLeavesTheWinStanding) {
    startMission(2);
    // The last checkpoint was collected: the win popup is on its way.
    ctl().gameWin = true;
    ctl().invoke("gameWinFunc", 6.0f);
    // The stranding limit is passed while the win popup, due at 6 s, is still pending; the extra
    // second then carries the test beyond it.
    at(kAground, 5.5f);
    EXPECT_FALSE(ctl().gameOver);
    seconds(1.0f);
    EXPECT_TRUE(winShown());
    EXPECT_FALSE(gameOverShown());
}

// The time ran out first: the mission is lost with the time-up popup, and a boat that runs
// aground in the moment before time stops loses nothing more.
TEST_F(StrandingTest, AfterTheTimeIsUpStrandingLosesNothingMore) {
    startMission(2);
    ctl().timeOver = true;
    at(kAground, 5.0f);
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_FALSE(gameOverShown());
}

// A boat on the sand while the story shows has lost nothing when play begins: the stranded
// time counts from then.
TEST_F(StrandingTest, StrandedTimeCountsFromTheStartOfPlay) {
    loadMission(2);
    at(kAground, 6.0f);
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_FLOAT_EQ(boat->strandedSeconds(), 0.0f);
    ctl().hidegamestory();
    // Counted from the start of play, 2.9 s is still under the limit, and 4.1 s covers the 3 s and
    // a full tick. Had the 6 s under the story counted, the loss would already be due.
    seconds(2.9f);
    EXPECT_FALSE(ctl().gameOver);
    seconds(1.2f);
    EXPECT_TRUE(ctl().gameOver);
}

TEST_F(StrandingTest, AStrandedBoatIsPushedBack) {
    startMission(2);
    auto& body = *boat->getComponent<Rigidbody>();
    // Forces do not move a kinematic body, so the push could not show in its velocity without
    // this.
    body.setIsKinematic(false);
    body.setMass(1000.0f);
    // Height and rotation are frozen, which leaves the boat free to slide along x and z only.
    body.setConstraints(kFreezeRotation | kFreezePositionY);
    at(kAground, 0.5f);
    EXPECT_LT(body.velocity().z, -1.0f);  // 20000 N on a tonne: 20 m/s² towards -z
}

// A hull tagged "waterDetect" is moved into a trigger volume whose top is at y = 0. The camera's
// drift starts disabled, so finding it enabled shows that the water's handling ran.
class SinkingTest : public ObjectivesTest {
protected:
    SinkingTest() {
        extras = [this](Scene& s) {
            auto& water = box(s, "deepWater", {0, -1, 0}, {20, 2, 20}, "Untagged", true)
                              .addComponent<waterGameOver>();
            trigger = water;
            hull = mover(s, "hull", {0, 5, 30}, "waterDetect");
            drift = m.camera->addComponent<MoveAndRotate>();
            drift->moveUnitsPerSecond = {0, 1, 0};
            drift->setEnabled(false);
        };
    }
    Ref<waterGameOver> trigger;
    Ref<GameObject> hull;
    Ref<MoveAndRotate> drift;
};

TEST_F(SinkingTest, TheVehicleSinksTenUnitsAndTheMissionIsLostThreeSecondsLater) {
    startMission(2);
    // The hull touches the water, but it is the player object that sinks: from y = 2 by 10 units
    // to -8, with x and z unchanged.
    m.player->transform().setPosition({3, 2, 4});
    hull->transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_TRUE(ctl().gameOver);
    EXPECT_TRUE(controlsHidden());
    EXPECT_TRUE(drift->enabled());
    EXPECT_EQ(m.player->tag(), "Untagged");
    seconds(2.9f);
    EXPECT_FALSE(gameOverShown());
    seconds(0.2f);
    EXPECT_TRUE(gameOverShown());
    expectNear(m.player->transform().position(), {3, -8, 4});
}

TEST_F(SinkingTest, AWonMissionIgnoresTheWater) {
    startMission(2);
    ctl().gameWin = true;
    hull->transform().setPosition({0, 0, 0});
    // Outlasts the three seconds after which a sinking shows its popup.
    seconds(4.0f);
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_FALSE(drift->enabled());
    EXPECT_EQ(m.player->tag(), "Player");
}

TEST_F(SinkingTest, AfterTheTimeIsUpTheWaterLosesNothingMore) {
    startMission(2);
    ctl().timeOver = true;
    hull->transform().setPosition({0, 0, 0});
    seconds(4.0f);
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_FALSE(gameOverShown());
    EXPECT_EQ(m.player->tag(), "Player");
}

// Layers a solid surface, from y = -1 to 0, over a trigger volume from -3 to -1. The tests place a
// figure straight in the volume and check the surface, the splash, the camera's components and the
// outcome.
class DrowningTest : public ObjectivesTest {
protected:
    DrowningTest() {
        extras = [this](Scene& s) {
            GameObject& surface = box(s, "surface", {0, -0.5f, 0}, {20, 1, 20});
            // Starts inactive at the origin, so both its activation and its move to the swimmer
            // can be seen.
            splash = make(s, "splash", Vec3(0.0f), "Untagged", nullptr, false);
            auto& d = box(s, "drown", {0, -2, 0}, {20, 2, 20}, "Untagged", true)
                          .addComponent<playerDeath>();
            d.waterCollider = surface.getComponent<BoxCollider>();
            d.waterSplash = splash;
            trap = d;
            // The on-foot player's body, a child of its root "myPlayer".
            GameObject& root = make(s, "myPlayer", {5, 5, 5}, "Player");
            root.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = true});
            // The collider sits on the child while the name "myPlayer" and the rigid body are on
            // the root, so the object that touches the water is not itself the one named
            // "myPlayer".
            make(s, "body", Vec3(0.0f), "Untagged", &root).addComponent<BoxCollider>();
            swimmer = root;
            enemy = mover(s, "enemy", {-5, 5, -5}, "Player");
            m.cameraRig->addComponent<CameraHandler>();
            m.cameraRig->addComponent<CameraController>();
            m.cameraRig->addComponent<CameraMonitor>();
        };
    }
    // Looks at whether the components exist, not whether they are enabled: one that was merely
    // switched off would still count. False means that all three are gone.
    bool followed() const {
        return m.cameraRig->getComponent<CameraHandler>() ||
               m.cameraRig->getComponent<CameraController>() ||
               m.cameraRig->getComponent<CameraMonitor>();
    }
    Ref<playerDeath> trap;
    Ref<GameObject> splash, swimmer, enemy;
};

TEST_F(DrowningTest, ThePlayerFallsThroughWithASplashAndTheMissionIsLost) {
    startMission(1);
    swimmer->transform().setPosition({2, -2, 3});
    frames(2);
    EXPECT_TRUE(trap->waterCollider->isTrigger());
    EXPECT_FALSE(followed());
    EXPECT_TRUE(splash->activeSelf());
    expectNear(splash->transform().position(), {2, -2, 3});
    EXPECT_TRUE(ctl().gameOver);
    seconds(3.9f);
    EXPECT_FALSE(gameOverShown());
    seconds(0.2f);
    EXPECT_TRUE(gameOverShown());
}

TEST_F(DrowningTest, SomeoneElseInTheWaterChangesNothing) {
    startMission(1);
    enemy->transform().setPosition({0, -2, 0});  // tagged "Player", but not "myPlayer"
    frames(2);
    // The surface stays solid for anyone else; turning it into a trigger is what lets the player
    // fall through.
    EXPECT_FALSE(trap->waterCollider->isTrigger());
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_FALSE(ctl().gameOver);
}

TEST_F(DrowningTest, AfterTheWinOnlyTheFallShows) {
    startMission(1);
    ctl().gameWin = true;
    swimmer->transform().setPosition({0, -2, 0});
    frames(2);
    // The splash and the camera's release still happen in a decided mission; only the loss is held
    // back.
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_FALSE(followed());
    EXPECT_FALSE(ctl().gameOver);
}

TEST_F(DrowningTest, AfterTheTimeIsUpOnlyTheFallShows) {
    startMission(1);
    ctl().timeOver = true;
    swimmer->transform().setPosition({0, -2, 0});
    frames(2);
    EXPECT_TRUE(splash->activeSelf());
    // Longer than the four seconds a drowning takes to show its popup.
    seconds(4.5f);
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_FALSE(gameOverShown());
}

TEST_F(DrowningTest, AfterAnotherLossTheDrowningBringsNoSecondGameOver) {
    startMission(1);
    // Lost to an escape: its game-over popup is due in 6 seconds.
    ctl().gameOver = true;
    ctl().invoke("gameOverFunc", 6.0f);
    swimmer->transform().setPosition({0, -2, 0});
    frames(2);
    EXPECT_TRUE(splash->activeSelf());
    seconds(5.0f);  // a drowning's own game over would have shown the popup at 4 seconds
    EXPECT_FALSE(gameOverShown());
    seconds(1.1f);
    EXPECT_TRUE(gameOverShown());
}

}  // namespace
}  // namespace tw::test
