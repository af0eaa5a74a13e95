#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace tw::test {
namespace {

class BodyTest : public PhysicsTest {};

constexpr float kNear = 0.02f;

TEST_F(BodyTest, BoxFallsAndRestsOnTheGround) {
    ground();
    GameObject& b = box({0.0f, 3.0f, 0.0f});
    steps(10);
    EXPECT_LT(b.transform().position().y, 3.0f);  // the step writes the pose back
    EXPECT_LT(b.getComponent<Rigidbody>()->velocity().y, 0.0f);
    steps(190);
    EXPECT_NEAR(b.transform().position().y, 0.5f, kNear);
    EXPECT_NEAR(glm::length(b.getComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
}

TEST_F(BodyTest, ChildCollidersJoinTheBodyAndScaleApplies) {
    ground();
    // A body whose only collider hangs 1 m below it: it rests with the child on the ground.
    GameObject& parent = scene().create({.name = "parent", .localPosition = {0, 3, 0}});
    parent.addComponent<Rigidbody>();
    GameObject& child =
        scene().create({.name = "foot", .parent = &parent, .localPosition = {0, -1, 0}});
    auto& foot = child.addComponent<BoxCollider>();
    // A box scaled by 2 rests with its centre 1 m up.
    GameObject& big =
        scene().create({.name = "big", .localPosition = {5, 3, 0}, .localScale = {2, 2, 2}});
    big.addComponent<BoxCollider>();
    big.addComponent<Rigidbody>();
    steps(200);
    EXPECT_EQ(foot.attachedRigidbody(), parent.getComponent<Rigidbody>());
    EXPECT_NEAR(parent.transform().position().y, 1.5f, kNear);
    EXPECT_NEAR(big.transform().position().y, 1.0f, kNear);
}

TEST_F(BodyTest, KinematicPlatformReleasesItsBoxWhenMadeDynamic) {
    ground();
    GameObject& platform = scene().create({.name = "platform", .localPosition = {0, 2, 0}});
    platform.addComponent<BoxCollider>(BoxColliderDef{.size = {4.0f, 0.2f, 4.0f}});
    auto& held = platform.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    GameObject& b = box({0.0f, 2.6f, 0.0f});
    steps(150);
    EXPECT_NEAR(platform.transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.transform().position().y, 2.6f, kNear);

    held.setIsKinematic(false);
    steps(10);
    EXPECT_LT(platform.transform().position().y, 1.9f);
    EXPECT_LT(b.transform().position().y, 2.5f);
    steps(200);
    EXPECT_NEAR(platform.transform().position().y, 0.1f, kNear);
    EXPECT_NEAR(b.transform().position().y, 0.7f, kNear);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    ground();
    GameObject& pusher = box({-2.0f, 0.5f, 0.0f}, 1.0f, "pusher");
    pusher.getComponent<Rigidbody>()->setIsKinematic(true);
    GameObject& b = box({0.0f, 0.5f, 0.0f});
    for (int i = 0; i < 60; ++i) {
        pusher.transform().translate({0.05f, 0.0f, 0.0f}, Space::World);  // 2.5 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(b.transform().position().x, 1.5f);  // shoved ahead of the pusher
}

TEST_F(BodyTest, TransformMovedByGameCodeReachesTheBody) {
    GameObject& b = box({0.0f, 0.0f, 0.0f});
    auto& body = *b.getComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    steps(1);
    b.transform().setPosition({10.0f, 5.0f, 0.0f});
    b.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 10.02f, 1e-4f);  // moved on from the new place
    EXPECT_NEAR(b.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);  // and kept its velocity
}

// Applies one push in its first fixed step.
class Pusher : public Behaviour {
public:
    Pusher(Vec3 v, ForceMode m, bool torque) : push(v), mode(m), isTorque(torque) {}
    void fixedUpdate() override {
        if (done) return;
        done = true;
        auto& body = *getComponent<Rigidbody>();
        if (isTorque) {
            body.addTorque(push, mode);
        } else {
            body.addForce(push, mode);
        }
    }
    Vec3 push;
    ForceMode mode;
    bool isTorque;
    bool done = false;
};

TEST_F(BodyTest, ForceModesOnAMassOfTwo) {
    struct Case {
        ForceMode mode;
        bool torque;
        float expected;  // speed (or spin about y) after one 0.02 s step of a push of 4
    };
    // A unit box of mass 2 has an inertia of 2/6 about each axis.
    const Case cases[] = {
        {ForceMode::Force, false, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, false, 4.0f * 0.02f},
        {ForceMode::Impulse, false, 4.0f / 2.0f},
        {ForceMode::VelocityChange, false, 4.0f},
        {ForceMode::Force, true, 4.0f * 3.0f * 0.02f},
        {ForceMode::Acceleration, true, 4.0f * 0.02f},
        {ForceMode::Impulse, true, 4.0f * 3.0f},
        {ForceMode::VelocityChange, true, 4.0f},
    };
    for (const Case& c : cases) {
        GameObject& b = box({0.0f, 0.0f, 0.0f});
        auto& body = *b.getComponent<Rigidbody>();
        body.setMass(2.0f);
        body.setUseGravity(false);
        body.setAngularDrag(0.0f);
        body.setMaxAngularVelocity(100.0f);
        b.addComponent<Pusher>(c.torque ? Vec3(0, 4, 0) : Vec3(4, 0, 0), c.mode, c.torque);
        steps(1);
        const float got = c.torque ? body.angularVelocity().y : body.velocity().x;
        EXPECT_NEAR(got, c.expected, c.expected * 1e-3f)
            << "mode " << static_cast<int>(c.mode) << (c.torque ? " torque" : " force");
        destroy(b);
        steps(1);
    }
}

TEST_F(BodyTest, RelativeForceOnATurnedBodyPushesAlongItsOwnAxis) {
    GameObject& b = scene().create({.name = "b", .localEulerAngles = {0.0f, 90.0f, 0.0f}});
    b.addComponent<BoxCollider>();
    auto& body = b.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    body.addRelativeForce({0.0f, 0.0f, 10.0f});  // its forward is world +x
    steps(1);
    EXPECT_NEAR(body.velocity().x, 0.2f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);
    body.addRelativeTorque({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);  // about world -z
    EXPECT_NEAR(body.angularVelocity().z, -1.0f, 1e-4f);
}

TEST_F(BodyTest, DragIsPerSecond) {
    GameObject& b = box({0.0f, 0.0f, 0.0f});
    auto& body = *b.getComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setDrag(1.0f);
    body.setVelocity({10.0f, 0.0f, 0.0f});
    steps(50);  // one second
    EXPECT_NEAR(body.velocity().x, 10.0f * std::exp(-1.0f), 0.01f);
}

TEST_F(BodyTest, SpinIsCutToMaxAngularVelocity) {
    GameObject& b = ball({0.0f, 0.0f, 0.0f});
    auto& body = *b.getComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setAngularDrag(0.0f);
    body.setMaxAngularVelocity(25.0f);
    body.setAngularVelocity({0.0f, 0.0f, 100.0f});
    steps(1);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 25.0f, 1e-3f);
    body.setMaxAngularVelocity(-3.0f);  // treated as 0
    steps(1);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-5f);
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
    GameObject& b = box({0.0f, 5.0f, 0.0f});
    auto& body = *b.getComponent<Rigidbody>();
    body.setConstraints(kFreezePositionY | kFreezeRotation);
    body.setAngularDrag(0.0f);
    body.addForce({0.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    body.addTorque({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    steps(25);
    EXPECT_NEAR(b.transform().position().y, 5.0f, 1e-5f);  // gravity does not pull it
    EXPECT_NEAR(b.transform().position().z, 0.5f, 1e-3f);
    EXPECT_NEAR(angleBetween(b.transform().rotation(), kQuatIdentity), 0.0f, 1e-3f);
}

TEST_F(BodyTest, NothingMovesAtTimeScaleZero) {
    ground();
    GameObject& b = box({0.0f, 3.0f, 0.0f});
    time().setTimeScale(0.0f);
    steps(20);
    EXPECT_EQ(b.transform().position().y, 3.0f);
    time().setTimeScale(1.0f);
    steps(1);
    EXPECT_LT(b.transform().position().y, 3.0f);
}

TEST_F(BodyTest, DeactivatedBodyLeavesTheWorldAndComesBack) {
    ground();
    GameObject& b = box({0.0f, 3.0f, 0.0f});
    GameObject& capsule = scene().create({.name = "capsule", .localPosition = {3, 3, 0}});
    capsule.addComponent<CapsuleCollider>();
    capsule.addComponent<Rigidbody>();
    steps(5);
    b.setActive(false);
    const float heldAt = b.transform().position().y;
    steps(20);
    EXPECT_EQ(b.transform().position().y, heldAt);
    b.setActive(true);
    steps(200);
    EXPECT_NEAR(b.transform().position().y, 0.5f, kNear);
    EXPECT_NEAR(capsule.transform().position().y, 1.0f, kNear);  // height 2, standing
}

TEST_F(BodyTest, ForceAtAPointPushesAndTurnsAboutTheCentre) {
    GameObject& b = box({0.0f, 5.0f, 0.0f});
    auto* body = b.getComponent<Rigidbody>();
    body->setUseGravity(false);
    steps(1);
    // Up at the +x edge: the box rises and turns about z (torque = lever × force), its +x
    // side lifting.
    body->addForceAtPosition({0.0f, 10.0f, 0.0f},
                             b.transform().position() + Vec3{0.5f, 0.0f, 0.0f});
    steps(1);
    EXPECT_GT(body->velocity().y, 0.1f);
    EXPECT_GT(body->angularVelocity().z, 0.1f);
    EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-5f);
    // The point on the +x edge moves up faster than the centre.
    const Vec3 edge = b.transform().position() + Vec3{0.5f, 0.0f, 0.0f};
    EXPECT_GT(body->pointVelocity(edge).y, body->velocity().y);
    EXPECT_LT(glm::distance(body->worldCenterOfMass(), b.transform().position()), 1e-5f);

    // Through the centre it only pushes.
    GameObject& c = box({3.0f, 5.0f, 0.0f});
    auto* straight = c.getComponent<Rigidbody>();
    straight->setUseGravity(false);
    steps(1);
    straight->addForceAtPosition({0.0f, 10.0f, 0.0f}, c.transform().position(),
                                 ForceMode::VelocityChange);
    EXPECT_NEAR(straight->velocity().y, 10.0f, 1e-4f);
    EXPECT_NEAR(glm::length(straight->angularVelocity()), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// Makes its body dynamic and destroys its object in the same update, once asked.
class DropAndGo : public Behaviour {
public:
    bool go = false;
    void update() override {
        if (!go) return;
        getComponent<Rigidbody>()->setIsKinematic(false);
        destroy(gameObject());
    }
};

// A body whose settings change after the frame's step and which then goes in the same frame:
// taking its collider out rebuilds it at once, and the rebuild still due at the next step
// must not reach it after it has gone (ASan saw it read freed memory).
TEST_F(BodyTest, BodyChangedAndDestroyedInOneFrameIsNotRebuiltAfterwards) {
    ground();
    GameObject& held = box({0.0f, 0.5f, 0.0f});
    held.getComponent<Rigidbody>()->setIsKinematic(true);
    auto& dropper = held.addComponent<DropAndGo>();
    GameObject& other = box({3.0f, 3.0f, 0.0f});
    steps(2);
    dropper.go = true;
    steps(50);
    EXPECT_NEAR(other.transform().position().y, 0.5f, kNear);
}

}  // namespace
}  // namespace tw::test
