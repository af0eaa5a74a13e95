/*
 * Pins down the engine's angle conventions and the arithmetic of poses in a hierarchy. The Angles
 * tests call the free functions by themselves; the others build small trees in the fixture's
 * scene, write a pose to one node and read it from another, so that scale, turn and shift must be
 * combined on the way down and undone on the way up. Quarter turns let many of the expected values
 * be worked out by hand. Some tests read a pose before changing a parent, since a value worked out
 * earlier must not be given out again.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace tw::test {
namespace {

// Compares each component by itself, so eps bounds the error along an axis and not the length of
// the difference. Checks on Euler angles, in degrees, pass a wider 1e-2.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Angles, PositiveTurnsAreClockwiseSeenFromTheAxisEnd) {
    // Left-handed: +90 about y turns forward into right, +90 about x pitches forward down,
    // +90 about z turns right into up.
    expectNear(quatFromEuler({0, 90, 0}) * kVecForward, kVecRight);
    expectNear(quatFromEuler({90, 0, 0}) * kVecForward, -kVecUp);
    expectNear(quatFromEuler({0, 0, 90}) * kVecRight, kVecUp);
}

TEST(Angles, EulerAppliesZThenXThenY) {
    Quat q = quatFromEuler({30, 40, 50});
    // Products act on a vector from right to left: 50 about z first, then 30 about x, then 40
    // about y. With three different angles, another order would give another rotation.
    Quat manual = angleAxis(40, kVecUp) * angleAxis(30, kVecRight) * angleAxis(50, kVecForward);
    EXPECT_LT(angleBetween(q, manual), 1e-3f);
}

TEST(Angles, EulerReadsBackInZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // Angles come back modulo 360: -10 + 360 = 350, 450 - 360 = 90. The x angles stay between -90
    // and 90, since a steeper pitch has a second triple for the same rotation and need not read
    // back as it went in.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}}, {{0, 450, 0}, {0, 90, 0}},    {{80, 200, 330}, {80, 200, 330}},
        {{0, 0, -45}, {0, 0, 315}},
    };
    for (const Case& c : cases) {
        Vec3 e = eulerFromQuat(quatFromEuler(c.in));
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(e, c.out, 1e-2f);
    }
}

TEST(Angles, GimbalLockStillRoundTripsTheRotation) {
    for (float x : {90.0f, -90.0f}) {
        Quat q = quatFromEuler({x, 30, 20});
        // At a pitch of 90 degrees either way, y and z turn about the same axis, so the triple
        // itself need not come back. The rotation rebuilt from the angles read is compared
        // instead.
        EXPECT_LT(angleBetween(quatFromEuler(eulerFromQuat(q)), q), 0.05f);
    }
}

TEST(Angles, HelpersTable) {
    // The short way round, with its sign: 10 - 350 = -340, and + 360 gives 20.
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    // A tiny negative angle wraps to just under 360; 360 itself is outside the range.
    EXPECT_FLOAT_EQ(wrapDegrees(-0.0001f) < 360.0f, true);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Only 1 is left to go, less than the step of 3, so the target is reached and not overshot.
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    expectNear(lookRotation({1, 0, 0}) * kVecForward, {1, 0, 0});
    expectNear(lookRotation({0, 1, 0}) * kVecForward, {0, 1, 0});  // parallel to up
    // A zero vector has no direction to normalise; forward must stay as it was and not turn into
    // NaN.
    expectNear(lookRotation({0, 0, 0}) * kVecForward, kVecForward);
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    GameObject& parent = scene().create("parent");
    GameObject& child =
        scene().create({.name = "child", .parent = &parent, .localPosition = {0, 0, 2}});
    parent.transform().setPosition({1, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    expectNear(child.transform().position(), {5, 0, 0});  // (0,0,2)*2 turned to +x, plus (1,0,0)
    expectNear(child.transform().forward(), kVecRight);
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    // The world position is taken back through the parent: (1,0,4) - (1,0,0) = (0,0,4), turned
    // back to (-4,0,0), divided by the scale 2 gives (-2,0,0).
    child.transform().setPosition({1, 0, 4});
    expectNear(child.transform().localPosition(), {-2, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({1, 0, 4}), {-2, 0, 0});
    // A direction is turned but not scaled, so its length stays 1; the vector on the next line is
    // scaled too and comes out at 2. Neither takes in the parent's position.
    expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(parent.transform().transformVector({0, 0, 1}), {2, 0, 0});
    expectNear(parent.transform().inverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetLocalPoseActsAsTheSettersAndReachesTheChildren) {
    GameObject& parent = scene().create("parent");
    GameObject& child =
        scene().create({.name = "child", .parent = &parent, .localPosition = {0, 0, 2}});
    // Without this read the child would have no earlier pose to go stale, and a write that failed
    // to reach the children could pass unnoticed.
    expectNear(child.transform().position(), {0, 0, 2});  // world poses worked out and kept
    // A turn of 90 degrees about y, twice its unit length: it is stored normalised.
    const Quat doubled = 2.0f * quatFromEuler({0, 90, 0});
    parent.transform().setLocalPose({1, 0, 0}, doubled, {2, 2, 2});
    EXPECT_NEAR(glm::length(parent.transform().localRotation()), 1.0f, 1e-6f);
    expectNear(child.transform().position(), {5, 0, 0});  // as with the three setters above
    expectNear(child.transform().forward(), kVecRight);
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    GameObject& apart = scene().create("apart");
    apart.transform().setLocalPosition({1, 0, 0});
    apart.transform().setLocalRotation(doubled);
    apart.transform().setLocalScale({2, 2, 2});
    const Mat4& once = parent.transform().localToWorldMatrix();
    const Mat4& each = apart.transform().localToWorldMatrix();
    // Columns 0 to 2 are the turned and scaled axes, column 3 the position.
    for (int c = 0; c < 4; ++c)
        expectNear(Vec3(once[c]), Vec3(each[c]), 1e-6f);

    // Moved and scaled again, its turn kept.
    parent.transform().setLocalPositionAndScale({0, 1, 0}, {1, 1, 1});
    // The child's offset (0,0,2), now at scale 1, is turned to (2,0,0), and (0,1,0) is added.
    expectNear(child.transform().position(), {2, 1, 0});
    expectNear(child.transform().forward(), kVecRight);
}

TEST_F(TransformTest, WorldPositionAndRotationStayRightWhicheverIsReadFirst) {
    // The world matrix and the world rotation are kept up to date apart; reading one and not
    // the other, then moving something above, must leave neither stale.
    GameObject& root = scene().create("root");
    GameObject& mid = scene().create({.name = "mid", .parent = &root, .localPosition = {0, 0, 1}});
    GameObject& leaf = scene().create({.name = "leaf", .parent = &mid, .localPosition = {0, 0, 1}});
    const auto expectPose = [&](Vec3 position, Vec3 forward) {
        expectNear(leaf.transform().position(), position);
        expectNear(leaf.transform().forward(), forward);
    };

    // Only the rotation read, then the root turned: the position follows.
    expectNear(leaf.transform().forward(), kVecForward);
    root.transform().setEulerAngles({0, 90, 0});
    expectPose({2, 0, 0}, kVecRight);

    // Only the position read, then the middle turned back: the rotation follows.
    mid.transform().setLocalEulerAngles({0, -90, 0});
    // The middle sits at (1,0,0) with a total turn of 90 - 90 = 0, so the leaf's offset (0,0,1) is
    // added unturned.
    expectNear(leaf.transform().position(), {1, 0, 1});
    root.transform().setEulerAngles({0, 180, 0});
    expectPose({1, 0, -1}, kVecRight);  // the middle now turned 180 - 90 degrees

    // Neither read between two changes.
    root.transform().setEulerAngles({0, 0, 0});
    // This write meets nodes that the one before has already made stale; the next read must take
    // in both.
    mid.transform().setLocalEulerAngles({0, 0, 0});
    expectPose({0, 0, 2}, kVecForward);
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPose) {
    GameObject& a =
        scene().create({.name = "a", .localPosition = {10, 0, 0}, .localEulerAngles = {0, 90, 0}});
    GameObject& b = scene().create({.name = "b", .localPosition = {0, 5, 0}});
    // With true the world pose is held and the local one worked out anew, so b stays put under a
    // parent that is shifted and turned.
    b.transform().setParent(&a.transform(), true);
    expectNear(b.transform().position(), {0, 5, 0});
    expectNear(b.transform().eulerAngles(), {0, 0, 0}, 1e-2f);

    GameObject& c = scene().create({.name = "c", .localPosition = {0, 0, 1}});
    // With false the local pose is held and the world one changes: (0,0,1) turned to (1,0,0), plus
    // (10,0,0).
    c.transform().setParent(&a.transform(), false);
    expectNear(c.transform().localPosition(), {0, 0, 1});
    expectNear(c.transform().position(), {11, 0, 0});

    // Without a parent, local and world are the same; had the local pose been held, c would jump
    // to (0,0,1).
    c.transform().setParent(nullptr, true);
    expectNear(c.transform().position(), {11, 0, 0});
    EXPECT_EQ(c.transform().parent(), nullptr);
}

TEST_F(TransformTest, HierarchyNavigation) {
    GameObject& root = scene().create("root");
    GameObject& a = scene().create({.name = "a", .parent = &root});
    GameObject& b = scene().create({.name = "b", .parent = &root});
    GameObject& deep = scene().create({.name = "deep", .parent = &b});
    EXPECT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(&root.transform().child(0), &a.transform());
    EXPECT_EQ(&root.transform().child(1), &b.transform());
    EXPECT_EQ(&deep.transform().root(), &root.transform());
    // The path starts below the node it is asked of, so the root's own name is left out.
    EXPECT_EQ(root.transform().find("b/deep"), &deep.transform());
    EXPECT_EQ(root.transform().find("nope"), nullptr);
    b.transform().setSiblingIndex(0);
    EXPECT_EQ(&root.transform().child(0), &b.transform());
    EXPECT_EQ(a.transform().siblingIndex(), 1);
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    GameObject& g = scene().create("g");
    g.transform().lookAt(Vec3{0, 0, -5});
    expectNear(g.transform().forward(), {0, 0, -1});
    // A half turn about x would face the same way but upside down; the angles pin the upright one.
    expectNear(g.transform().eulerAngles(), {0, 180, 0}, 1e-2f);

    g.transform().setRotation(kQuatIdentity);
    g.transform().rotate({0, 90, 0});
    g.transform().translate({0, 0, 1});  // own forward, now +x
    expectNear(g.transform().position(), {1, 0, 0});
    // World space leaves out the quarter turn the object still has: (1,0,0) + (0,0,1).
    g.transform().translate({0, 0, 1}, Space::World);
    expectNear(g.transform().position(), {1, 0, 1});

    g.transform().setPosition({1, 0, 0});
    // A positive quarter turn about y takes right to backward, so (1,0,0) swings round the origin
    // to (0,0,-1).
    g.transform().rotateAround({0, 0, 0}, kVecUp, 90);
    expectNear(g.transform().position(), {0, 0, -1});
}

}  // namespace
}  // namespace tw::test
