// Props that move by themselves: path and rotation tweens through the tween library, the
// spinning and rolling parts, and the shadow that copies another object's pose.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/control/loop_rotate.h"
#include "game/control/move_tween.h"
#include "game/control/rot_roller_tyres.h"
#include "game/control/set_object_pos.h"
#include "game/control/tween_rotate_handler.h"
#include "kits/motion/move_and_rotate.h"
#include "tests/game/control/control_fixture.h"

namespace tw::test {
namespace {

// Movers are built inactive so that a test can set the component's fields first; go() then
// activates the mover, and its start-up code runs with those values in place.
class MoveTweenTest : public ControlTest {
protected:
    // A mover at local (1, 2, 3) under a parent at (100, 0, 0), with a first child "car" and a
    // wheel below it, another wheel on an inactive child, and a player `playerDistance` away.
    moveTween& build(float playerDistance = 50.0f) {
        // The mover's world x is 100 + 1 = 101 and y and z match, so the gap is exactly
        // playerDistance: 9.9 puts the player at x 110.9. The default of 50 is well outside the
        // trigger range of 10.
        player = make("player", {100 + 1 + playerDistance, 2, 3}, nullptr, "Player");
        controller(&*player);
        GameObject& parent = make("road", {100, 0, 0});
        GameObject& g = scene().create(
            {.name = "mover", .active = false, .parent = &parent, .localPosition = {1, 2, 3}});
        GameObject& car = make("car", {}, &g, "Enemy");
        wheel = car.addComponent<MoveAndRotate>();
        // Both wheels start disabled, so finding one enabled later means the mover switched it on.
        wheel->setEnabled(false);
        GameObject& spare = scene().create({.name = "spare", .active = false, .parent = &g});
        spareWheel = spare.addComponent<MoveAndRotate>();
        spareWheel->setEnabled(false);
        auto& m = g.addComponent<moveTween>();
        m.pos = {3, 7, -2};
        m.timeTaken = 1.0f;
        mover = g;
        child = car;
        return m;
    }
    void go() {
        mover->setActive(true);
        frames(1);
    }
    // The target is a local position: a mover that took pos as world coordinates would end at
    // local x 3 - 100 = -97 and fail the checks.
    Vec3 local() const { return mover->transform().localPosition(); }

    Ref<GameObject> player, mover, child;
    Ref<MoveAndRotate> wheel, spareWheel;
};

TEST_F(MoveTweenTest, DirectionPicksTheCoordinatesThatMove) {
    using T = moveTween::movingType;
    struct Case {
        T direction;
        Vec3 end;
    } cases[] = {
        {T::x, {3, 2, 3}},    {T::y, {1, 7, 3}},
        {T::z, {1, 2, -2}},   {T::xy, {3, 7, 3}},
        {T::xz, {3, 2, -2}},  {T::yz, {1, 7, -2}},
        {T::xyz, {3, 7, -2}}, {static_cast<T>(7), {1, 2, 3}},  // out of range: nothing starts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction));
        moveTween& m = build();
        m.direction = c.direction;
        // Linear makes one trip and rests at the end; the default, ping-pong, would already be on
        // its way back when the position is read at 1.2 s.
        m.movement = moveTween::movementType::linear;
        go();
        seconds(1.2f);
        expectNear(local(), c.end);
        freshScene();
    }
}

TEST_F(MoveTweenTest, PingPongGoesBackAndForthForEver) {
    moveTween& m = build();
    m.direction = moveTween::movingType::x;
    m.delay = 0.5f;
    go();
    // A frame is 0.02 s and go() has run one, so this reaches 0.47 s, just short of the delay. The
    // later waits end at 1.52, 2.52 and 3.02 s: the far end, back at the start, and halfway
    // through a third leg, which a single trip out and back would never reach.
    seconds(0.45f);
    EXPECT_NEAR(local().x, 1.0f, 1e-3f) << "waits its delay";
    seconds(1.05f);
    EXPECT_NEAR(local().x, 3.0f, 0.05f);
    seconds(1.0f);
    EXPECT_NEAR(local().x, 1.0f, 0.05f);
    seconds(0.5f);
    EXPECT_NEAR(local().x, 2.0f, 0.05f);
    EXPECT_EQ(child->tag(), "Enemy") << "a scene-start mover tags nothing";
}

TEST_F(MoveTweenTest, PlayerSetsItOffStrictlyWithinTenUnitsOnce) {
    struct Case {
        float playerDistance;
        bool starts;
    } cases[] = {{10.0f, false}, {9.9f, true}, {20.0f, false}};
    // Exactly 10 must not start the move, so the comparison is strict. The 20 case guards the
    // reset of distance: with the 50 set below still in force, a player 20 units away would set
    // the mover off.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.playerDistance);
        moveTween& m = build(c.playerDistance);
        m.permissionType = moveTween::permission::with;
        m.movement = moveTween::movementType::linear;
        m.direction = moveTween::movingType::x;
        m.distance = 50.0f;  // reset to 10 when the scene starts
        m.newTag = "somethingElse";
        go();
        EXPECT_EQ(m.distance, 10.0f);
        EXPECT_EQ(m.newTag, "runningCar");
        seconds(1.2f);
        EXPECT_EQ(m.triggered(), c.starts);
        EXPECT_NEAR(local().x, c.starts ? 3.0f : 1.0f, 1e-3f);
        if (c.starts) {
            // The player leaves and comes back: nothing starts again.
            mover->transform().setLocalPosition({1, 2, 3});
            // About 399 units from the mover, for two frames, so the player is really out of range
            // before the return brings the gap to 0.
            player->transform().setPosition({500, 0, 0});
            frames(2);
            player->transform().setPosition(mover->transform().position());
            seconds(1.2f);
            EXPECT_EQ(Tween::count(*mover), 0);
            expectNear(local(), {1, 2, 3});
        }
        freshScene();
    }
}

TEST_F(MoveTweenTest, AOneWayMoveMarksItsCarAndSpinsItsWheelsUntilItEnds) {
    moveTween& m = build(5.0f);
    m.permissionType = moveTween::permission::with;
    m.movement = moveTween::movementType::linear;
    m.assignTag = true;
    m.rotateTires = true;
    m.delay = 0.4f;
    m.timeTaken = 1.0f;
    // Counted from activation, the checks fall at 0.04, 0.34, 0.54 and 1.54 s. The tag is put on
    // at once, the wheels turn only after the 0.4 s delay, and both are undone when the move ends,
    // a little after 1.4 s.
    go();
    frames(1);
    EXPECT_EQ(child->tag(), "runningCar");
    EXPECT_FALSE(wheel->enabled());
    seconds(0.3f);
    EXPECT_FALSE(wheel->enabled()) << "the wheels wait the delay";
    seconds(0.2f);
    EXPECT_TRUE(wheel->enabled());
    EXPECT_FALSE(spareWheel->enabled()) << "wheels on inactive children are skipped";
    EXPECT_EQ(child->tag(), "runningCar");
    seconds(1.0f);
    EXPECT_EQ(child->tag(), "Untagged");
    EXPECT_FALSE(wheel->enabled());
    expectNear(local(), {3, 7, -2});
}

TEST_F(MoveTweenTest, ASceneStartMoverNeverMarksItsCarButStillClearsItAtTheEnd) {
    moveTween& m = build(5.0f);
    m.movement = moveTween::movementType::linear;
    m.assignTag = true;
    m.rotateTires = true;
    // Enabled beforehand, unlike in the test above: a wheel that began disabled could not show
    // that the end of the move switches it off.
    wheel->setEnabled(true);
    go();
    seconds(0.5f);
    EXPECT_EQ(child->tag(), "Enemy");
    EXPECT_TRUE(wheel->enabled());
    seconds(0.7f);
    EXPECT_EQ(child->tag(), "Untagged");
    EXPECT_FALSE(wheel->enabled());
}

class RotateTest : public ControlTest {
protected:
    // The base is tilted 30 degrees about z so that local and world angles differ; a component
    // that wrote world angles would fail the local checks.
    GameObject& prop(const std::string& tag = "Untagged", Vec3 euler = Vec3(0.0f)) {
        GameObject& parent = make("base");
        parent.transform().setEulerAngles({0, 0, 30});
        GameObject& g = scene().create({.name = "prop",
                                        .tag = tag,
                                        .active = false,
                                        .parent = &parent,
                                        .localEulerAngles = euler});
        return g;
    }
};

TEST_F(RotateTest, RotateHandlerTurnsOneLocalAxisAsItsTypeSays) {
    using R = tweenRotateHandler::rotateType;
    using A = tweenRotateHandler::rotateAixs;
    // At 90 degrees a second, 0.25 s gives 22.5 and 0.75 s gives 67.5. At 1.25 s ping-pong is on
    // its way back, 90 - 22.5 = 67.5, loop has jumped to 0 and reads 22.5 again, and linear rests
    // at 90. A type outside the enum turns nothing.
    struct Case {
        A axis;
        R type;
        float delay;
        // Local angle about the axis at 0.25 s, 0.75 s, 1.25 s and 1.75 s after the delay.
        float angles[4];
    } cases[] = {
        {A::y, R::pingpong, 0, {22.5f, 67.5f, 67.5f, 22.5f}},
        {A::y, R::loop, 0, {22.5f, 67.5f, 22.5f, 67.5f}},
        {A::x, R::linear, 0, {22.5f, 67.5f, 90, 90}},
        {A::z, R::pingpong, 0.5f, {22.5f, 67.5f, 67.5f, 22.5f}},
        {A::y, static_cast<R>(5), 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(c.axis) << ", type "
                                        << static_cast<int>(c.type));
        GameObject& g = prop();
        auto& r = g.addComponent<tweenRotateHandler>();
        r.objectAxis = c.axis;
        r.objectRotType = c.type;
        r.rotationValues = {90, 90, 90};
        r.timeValue = 1.0f;
        r.delayValue = c.delay;
        g.setActive(true);
        frames(1);
        if (c.delay > 0) {
            // With a 0.5 s delay this reaches 0.02 + 0.4 = 0.42 s, still waiting. The further 0.1
            // s leads to 0.52 s, 0.02 s past the delay, which is the offset the cases without a
            // delay have too, so one wait value serves both.
            seconds(c.delay - 0.1f);
            expectNear(g.transform().localEulerAngles(), Vec3(0.0f), 1e-3f);
            seconds(0.1f);
        }
        float wait = 0.25f - 0.02f;  // the first frame above already ran
        for (float expected : c.angles) {
            seconds(wait);
            wait = 0.5f;
            const Vec3 e = g.transform().localEulerAngles();
            const int axis = static_cast<int>(c.axis);
            // One 0.02 s frame is worth 1.8 degrees here, hence the tolerance of 2.
            EXPECT_NEAR(deltaAngle(e[axis], expected), 0.0f, 2.0f);
            for (int other = 0; other < 3; ++other)
                if (other != axis) {
                    EXPECT_NEAR(deltaAngle(e[other], 0.0f), 0.0f, 1e-2f);
                }
        }
        destroy(g.transform().parent()->gameObject());
        frames(1);
    }
}

TEST_F(RotateTest, LoopRotateSpinsAboutTheAxisItsTagPicks) {
    struct Case {
        const char* tag;
        int axis;
        float degreesPerSecond;
    } cases[] = {{"heliCam", 1, -10}, {"bombPlant", 1, -10}, {"Untagged", 2, -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& g = make("spinner", {}, nullptr, c.tag);
        g.addComponent<LoopRotate>();
        frames(1);
        const Vec3 before = g.transform().eulerAngles();
        // Two seconds turn it by -20 or -90 degrees, less than half a turn, so the difference
        // between the two readings keeps its sign.
        seconds(2.0f);
        const Vec3 after = g.transform().eulerAngles();
        EXPECT_NEAR(deltaAngle(before[c.axis], after[c.axis]), c.degreesPerSecond * 2, 0.5f);
        destroy(g);
        frames(1);
    }
}

TEST_F(RotateTest, LoopRotateKeepsSpinningPastOneLeg) {
    GameObject& g = make("fan");
    g.addComponent<LoopRotate>();
    seconds(30.0f);  // a leg of 1080 degrees at 45 a second lasts 24 s
    const float before = g.transform().eulerAngles().z;
    // This second lies inside the second leg; a spin that ended with its first leg would show no
    // change.
    seconds(1.0f);
    EXPECT_NEAR(deltaAngle(before, g.transform().eulerAngles().z), -45.0f, 0.5f);
}

TEST_F(RotateTest, RollerTyresTurnWithTheStick) {
    struct Case {
        float v;
        // Full stick is 400 degrees a second, shared over 60 steps: 1 gives 6.67 degrees a step
        // and -0.5 gives -3.33.
        float degreesPerFrame;
    } cases[] = {{0, 0}, {-0.5f, -400.0f * 0.5f / 60.0f}, {1, 400.0f / 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v);
        GameObject& g = make("roller");
        g.transform().setEulerAngles({0, 90, 0});
        g.addComponent<rotRollerTyres>();
        script().at(nextFrame()).axis("Vertical", c.v);
        runtime_.step(1.0f / 60.0f);
        const Quat before = g.transform().rotation();
        runtime_.step(1.0f / 60.0f);
        // About its own x axis, which points along world -z here.
        const Quat turn = glm::inverse(before) * g.transform().rotation();
        // The angle comes back without a sign and the axis carries the direction, so the two are
        // checked apart: at -0.5 the axis is (-1, 0, 0) and is flipped before the comparison. With
        // no turn there is no meaningful axis to check.
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), std::abs(c.degreesPerFrame), 1e-2f);
        if (c.v != 0) {
            const Vec3 axis = glm::axis(turn) * (c.degreesPerFrame > 0 ? 1.0f : -1.0f);
            expectNear(axis, {1, 0, 0});
        }
        destroy(g);
    }
}

TEST_F(RotateTest, SetObjectPosCopiesTheLocalPoseEachPhysicsStep) {
    GameObject& source = make("source", {1, 2, 3});
    source.transform().setLocalEulerAngles({10, 20, 30});
    // The offset tells a local copy from a world copy: local x -4 ends at world x 50 - 4 = 46,
    // where a world copy would leave the shadow at -4.
    GameObject& parent = make("other", {50, 0, 0});
    GameObject& shadow = make("shadow", {}, &parent);
    shadow.addComponent<setObjectPos>().transformObject = source;
    make("loose").addComponent<setObjectPos>();  // nothing to copy: does nothing
    frames(1);
    expectNear(shadow.transform().localPosition(), {1, 2, 3});
    expectNear(shadow.transform().localEulerAngles(), {10, 20, 30}, 1e-2f);
    source.transform().setLocalPosition({-4, 0, 0});
    frames(1);
    expectNear(shadow.transform().position(), {46, 0, 0});
}

}  // namespace
}  // namespace tw::test
