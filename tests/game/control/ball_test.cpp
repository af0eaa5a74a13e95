// The rolling ball on a real floor: thrust, steering and jumps through the physics step, the
// stick read as named axes, the jump from the virtual button "Jump" or an upward swipe.
#include <gtest/gtest.h>

#include "engine/input/virtual_input.h"
#include "game/control/ball_control_script.h"
#include "game/control/follow_ball_pos.h"
#include "game/control/my_ball_script.h"
#include "game/control/swipe.h"
#include "tests/game/control/control_fixture.h"

namespace tw::test {
namespace {

class BallTest : public ControlTest {
protected:
    // A ball of radius 0.5 resting on the floor (or `height` above it), driven by the stick.
    void build(float mass = 1.0f, float height = 0.0f, bool gravity = true) {
        floor();
        GameObject& g = make("ball", {0, 0.5f + height, 0}, nullptr, "Player");
        g.addComponent<SphereCollider>();
        body = g.addComponent<Rigidbody>(RigidbodyDef{.mass = mass, .useGravity = gravity});
        script_ = g.addComponent<myBallScript>();
        control = g.addComponent<ballControlScript>();
        ball = g;
        frames(1);
    }
    void stick(float h, float v) {
        script().at(nextFrame()).axis("Horizontal", h).axis("Vertical", v);
    }
    // An empty scene, with the stick centred.
    void freshScene() {
        stick(0, 0);
        runtime_.sceneList().add("ball", [](Scene&) {});
        runtime_.loadScene(runtime_.sceneList().count() - 1);
        frames(1);
    }
    // One frame of one fixed step.
    void step() { frames(1); }
    float speed() const { return glm::length(body->velocity()); }

    Ref<GameObject> ball;
    Ref<Rigidbody> body;
    Ref<myBallScript> script_;
    Ref<ballControlScript> control;
};

// Pushes its body with a fixed force in its own frame each step: the yardstick for the ball.
class Pusher : public Behaviour {
public:
    Vec3 force{0.0f};
    void fixedUpdate() override { getComponent<Rigidbody>()->addRelativeForce(force); }
};

TEST_F(BallTest, ThrustIsTwelveForwardAndElevenBackTimesTheMass) {
    struct Case {
        float mass;
        float v;
        float force;
    } cases[] = {{1, 1, 12}, {1, -1, -11}, {3, 1, 36}, {3, -1, -33}, {1, 0.5f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << ", v " << c.v);
        freshScene();
        build(c.mass);
        // A twin ball on the same floor, pushed by the expected force for one step.
        GameObject& twin = make("twin", {5, 0.5f, 0});
        twin.addComponent<SphereCollider>();
        auto& twinBody = twin.addComponent<Rigidbody>(RigidbodyDef{.mass = c.mass});
        auto& pusher = twin.addComponent<Pusher>();
        stick(0, c.v);
        frames(1);  // the stick is read in this frame and pushes in the next one's step
        pusher.force = {0, 0, c.force};
        step();
        EXPECT_NE(body->velocity().z, 0.0f);
        EXPECT_NEAR(body->velocity().z, twinBody.velocity().z, 1e-5f);
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f);
    }
}

TEST_F(BallTest, DragFollowsTheStickAndTheSpeed) {
    build();
    stick(0, 1);
    seconds(1.0f);
    EXPECT_GT(speed(), 0.5f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);  // min(speed, 0.5)
    stick(0, -1);
    frames(2);
    const float before = speed();
    step();
    EXPECT_FLOAT_EQ(body->drag(), std::min(before, 1.0f));
    stick(0, 0);
    frames(2);  // the last step with the stick pulled back
    const float drag = body->drag();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(body->drag(), drag) << "a centred stick leaves the drag alone";
}

TEST_F(BallTest, CentredStickOnLevelGroundNeitherPushesNorTurns) {
    build();
    seconds(1.0f);
    EXPECT_NEAR(speed(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(script_->heading(), 0.0f);
}

TEST_F(BallTest, SlowBallTurnsByTheSquareOfTheGunsFactorPerSecond) {
    struct Case {
        int gunNum;
        float h;
        float degreesPerSecond;
    } cases[] = {{1, 1, 64}, {2, 1, 81}, {3, 1, 100}, {3, -1, -100}, {0, 1, 0}, {4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gunNum " << c.gunNum << ", h " << c.h);
        freshScene();
        gm().gunNum = c.gunNum;
        build();
        stick(c.h, 0);
        frames(1);
        const float before = script_->heading();
        frames(50);  // one second of steps
        EXPECT_NEAR(script_->heading() - before, c.degreesPerSecond, 1e-2f);
        EXPECT_NEAR(deltaAngle(ball->transform().eulerAngles().y, script_->heading()), 0.0f, 1e-2f)
            << "the heading is written back onto the ball";
    }
}

TEST_F(BallTest, RollingBallTurnsWithItsSpeed) {
    struct Case {
        int gunNum;
        float k;
    } cases[] = {{1, 5}, {2, 6}, {3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gunNum " << c.gunNum);
        freshScene();
        gm().gunNum = c.gunNum;
        build();
        body->setVelocity({0, 0, 4});
        stick(1, 0);
        frames(1);  // the stick reaches the steps from the next frame on
        for (int i = 0; i < 5; ++i) {
            const float s = speed();
            const float before = script_->heading();
            step();
            // At speed 4 with gunNum 2: 0.02 × 36 × 4 × 0.5, that is 72 × Δt.
            EXPECT_NEAR(script_->heading() - before, 0.02f * c.k * c.k * s * 0.5f, 1e-3f);
        }
    }
}

TEST_F(BallTest, SidewaysForceOnlyToTheRightWhilePushingForward) {
    struct Case {
        float h;
        bool pushedRight;
    } cases[] = {{1, true}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h);
        freshScene();
        gm().gunNum = 2;
        build();
        stick(c.h, 1);
        frames(1);
        body->setVelocity({0, 0, 4});
        step();
        // Right: 4 × v × mass over one step, less what rolling takes; left: nothing.
        if (c.pushedRight)
            EXPECT_GT(body->velocity().x, 0.03f);
        else
            EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(body->drag(), 1.0f) << "4 / 3 clamped";
        EXPECT_EQ(script_->heading() > 0, c.h > 0) << "the heading turns either way";
    }
}

TEST_F(BallTest, AirborneBallIsNeitherPushedNorTurned) {
    build(1.0f, 5.0f, false);
    body->setVelocity({0, 0, 2});
    stick(1, 1);
    frames(10);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_LT(body->velocity().z, 2.0f) << "only the drag acts";
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FLOAT_EQ(script_->heading(), 0.0f);
}

TEST_F(BallTest, JumpsOnceFromTheGroundOnTheJumpButton) {
    build();
    script_->m_JumpPower = 3.0f;
    VirtualInput::setButtonDown("Jump");
    frames(1);  // the press shows from this frame: the request is raised
    EXPECT_TRUE(script_->jumpRequested());
    EXPECT_TRUE(control->jumpHeld());
    step();  // and taken by this frame's step
    EXPECT_FALSE(script_->jumpRequested());
    EXPECT_NEAR(body->velocity().y, 3.0f - 9.81f * 0.02f, 0.05f) << "an impulse of 3 N·s";
    frames(5);
    EXPECT_FALSE(script_->jumpRequested()) << "holding the button asks for nothing more";
    VirtualInput::setButtonUp("Jump");
}

TEST_F(BallTest, AJumpAskedForInTheAirWaitsForTheGround) {
    build(1.0f, 1.5f);
    script_->requestJump();
    frames(3);
    EXPECT_TRUE(script_->jumpRequested());
    EXPECT_LT(body->velocity().y, 0.0f);
    seconds(1.0f);  // lands, then jumps
    EXPECT_FALSE(script_->jumpRequested());
}

TEST_F(BallTest, AnUpwardSwipeAsksForAJump) {
    make("swipe").addComponent<Swipe>();
    build();
    const int f = nextFrame();
    script().at(f).touchBegin(0, {100, 100});
    script().at(f + 1).touchMove(0, {100, 200});
    frames(3);
    EXPECT_GT(body->velocity().y, 1.0f);
}

TEST_F(BallTest, MoveDirectionIsCameraRelative) {
    Camera& cam = mainCamera({0, 10, -10});
    cam.transform().setEulerAngles({30, 90, 0});  // looking down along +x
    build();
    stick(0, 1);
    frames(1);
    expectNear(control->moveDirection(), {1, 0, 0});
    stick(1, 1);
    frames(1);
    expectNear(control->moveDirection(), glm::normalize(Vec3(1, 0, -1)));
    stick(0, 0);
    frames(1);
    expectNear(control->moveDirection(), Vec3(0.0f));
}

TEST_F(BallTest, WithoutACameraTheMoveIsInWorldAxes) {
    build();
    stick(-1, 0);
    frames(1);
    expectNear(control->moveDirection(), {-1, 0, 0});
}

TEST_F(BallTest, FollowerSitsOnTheBallAndFacesItsHeading) {
    build();
    GameObject& f = make("follower", {5, 5, 5});
    f.transform().setEulerAngles({10, 0, 0});
    f.addComponent<followBallPos>().Ball = *ball;
    stick(1, 0);
    frames(20);
    expectNear(f.transform().position(), ball->transform().position());
    EXPECT_NEAR(deltaAngle(f.transform().eulerAngles().y, ball->transform().eulerAngles().y), 0.0f,
                1e-3f);
    EXPECT_NEAR(f.transform().eulerAngles().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace tw::test
