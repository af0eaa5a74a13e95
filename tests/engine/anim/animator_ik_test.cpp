/*
 * Checks animator IK by stepping a small scene and reading back world-space bone positions.
 * humanoid() makes an object whose animator builds its own rig, and a HoldHandle added to that
 * object sets right-hand goals from inside the IK pass. A goal blends its bone from rest towards
 * the target by a weight clamped to 0..1, and it holds for that frame alone. A test must therefore
 * step at least one frame after adding or changing a component before it reads the bones.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"

namespace tw::test {
namespace {

class AnimatorIKTest : public AnimTest {
protected:
    // Each call adds another "rider", standing at x = 5 instead of the origin, so a goal wrongly
    // taken in local space would leave the hand 5 units off and fail the test.
    Animator& humanoid() {
        AnimatorControllerBuilder b;
        b.addState({.name = "idle", .loop = true});
        AnimatorDef def;
        def.controller = b.build();
        def.buildHumanoidRig = true;
        GameObject& body = scene().create("rider");
        body.transform().setPosition({5.0f, 0.0f, 0.0f});
        return body.addComponent<Animator>(def);
    }
};

// Pins the right hand to a point with the weights it is given, as a character's IK script.
struct HoldHandle : Behaviour {
    // A world position, compared with what hand.position() returns. The fields are read again in
    // each pass, so a test can change them between frames.
    Vec3 handle{0.0f};
    Quat grip = kQuatIdentity;
    float positionWeight = 1;
    float rotationWeight = 0;
    int passes = 0;
    void onAnimatorIK(int layer) override {
        EXPECT_EQ(layer, 0);
        ++passes;
        Animator& a = *getComponent<Animator>();
        // The weights are set in each pass along with the targets, because the animator drops them
        // once the frame is over.
        a.setIKPositionWeight(AvatarIKGoal::RightHand, positionWeight);
        a.setIKRotationWeight(AvatarIKGoal::RightHand, rotationWeight);
        a.setIKPosition(AvatarIKGoal::RightHand, handle);
        a.setIKRotation(AvatarIKGoal::RightHand, grip);
    }
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(AnimatorIKTest, RigBonesAreChildObjectsFoundByTheAnimator) {
    Animator& a = humanoid();
    Transform* chest = a.getBoneTransform(HumanBodyBones::Chest);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->gameObject().name(), "Chest");
    EXPECT_EQ(chest->parent()->gameObject().name(), "Spine");
    // The hand hangs straight from the chest, with no arm bones between them.
    EXPECT_EQ(a.getBoneTransform(HumanBodyBones::RightHand)->parent(), chest);
    EXPECT_EQ(a.getBoneTransform(HumanBodyBones::Hips)->parent(), &a.transform());

    Animator& plain = scene().create("crate").addComponent<Animator>();
    EXPECT_EQ(plain.getBoneTransform(HumanBodyBones::Chest), nullptr);
}

TEST_F(AnimatorIKTest, GoalSetDuringTheIKPassMovesItsBoneByTheWeight) {
    const Quat turned = angleAxis(90.0f, kVecUp);
    const struct {
        float positionWeight;
        float rotationWeight;
        float handAlong;  // 0 at rest, 1 at the goal
        float angle;      // degrees of the hand's turn towards `turned`
    } cases[] = {
        {1.0f, 1.0f, 1.0f, 90.0f},
        {0.5f, 0.5f, 0.5f, 45.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
        {2.0f, -1.0f, 1.0f, 0.0f},  // weights clamp to 0..1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positionWeight);
        Animator& a = humanoid();
        Transform& hand = *a.getBoneTransform(HumanBodyBones::RightHand);
        // Copied before the first frame, while no goal has moved the hand yet; the expected
        // positions are offsets from it.
        const Vec3 rest = hand.position();
        const Quat restRotation = hand.rotation();
        HoldHandle& hold = a.gameObject().addComponent<HoldHandle>();
        hold.handle = rest + Vec3(0.0f, 1.0f, 2.0f);
        hold.grip = turned;
        hold.positionWeight = c.positionWeight;
        hold.rotationWeight = c.rotationWeight;
        frames(1);
        EXPECT_EQ(hold.passes, 1);
        // At weight 0.5 the offset (0, 1, 2) becomes (0, 0.5, 1), and the 90 degree turn checked
        // next becomes 45.
        expectNear(hand.position(), rest + Vec3(0.0f, 1.0f, 2.0f) * c.handAlong);
        EXPECT_NEAR(angleBetween(hand.rotation(), restRotation), c.angle, 0.01f);
        // Only the upper clamp is needed, since no position weight in the table is negative; the
        // row with 2.0 reads back as 1.
        EXPECT_FLOAT_EQ(a.getIKPositionWeight(AvatarIKGoal::RightHand),
                        std::min(c.positionWeight, 1.0f));
        // Destruction takes effect at the end of a frame, so one is stepped before the next row
        // builds its rider.
        destroy(a.gameObject());
        frames(1);
    }
}

TEST_F(AnimatorIKTest, GoalsLastOneFrameAndTheBoneReturnsToRest) {
    Animator& a = humanoid();
    Transform& hand = *a.getBoneTransform(HumanBodyBones::RightHand);
    Transform& foot = *a.getBoneTransform(HumanBodyBones::LeftFoot);
    const Vec3 rest = hand.position();
    const Vec3 footRest = foot.position();
    HoldHandle& hold = a.gameObject().addComponent<HoldHandle>();
    hold.handle = {0.0f, 3.0f, 0.0f};
    frames(2);
    expectNear(hand.position(), hold.handle);
    expectNear(foot.position(), footRest);  // a goal without weight leaves its bone alone

    hold.setEnabled(false);  // disabled components get no IK pass; nothing sets the goal
    frames(1);
    EXPECT_EQ(hold.passes, 2);
    EXPECT_EQ(a.getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    expectNear(hand.position(), rest);
    expectNear(a.getIKPosition(AvatarIKGoal::RightHand), rest);  // an unset goal is the rest
}

TEST_F(AnimatorIKTest, DisabledAnimatorRunsNoIKPass) {
    Animator& a = humanoid();
    HoldHandle& hold = a.gameObject().addComponent<HoldHandle>();
    frames(2);
    a.setEnabled(false);
    frames(3);
    EXPECT_EQ(hold.passes, 2);
}

TEST_F(AnimatorIKTest, ReceiversAddedLaterGetThePassAndDestroyedOnesLeaveIt) {
    Animator& a = humanoid();
    GameObject& body = a.gameObject();
    frames(2);
    EXPECT_EQ(body.animatorIKReceivers(), 0);  // neither the animator nor the rig take it

    HoldHandle& first = body.addComponent<HoldHandle>();
    HoldHandle& second = body.addComponent<HoldHandle>();
    EXPECT_EQ(body.animatorIKReceivers(), 2);
    frames(1);
    EXPECT_EQ(first.passes, 1);
    EXPECT_EQ(second.passes, 1);

    destroy(first);
    frames(1);  // the pass runs before the end of the frame removes it
    EXPECT_EQ(body.animatorIKReceivers(), 1);
    frames(1);
    // One pass for each of the three single frames, undisturbed by its neighbour's removal. By now
    // `first` refers to a destroyed component and must not be read.
    EXPECT_EQ(second.passes, 3);
}

TEST_F(AnimatorIKTest, GoalsWithoutARigDoNothing) {
    AnimatorControllerBuilder b;
    b.addState({.name = "idle"});
    GameObject& crate = scene().create("crate");
    crate.addComponent<Animator>(b.build());
    HoldHandle& hold = crate.addComponent<HoldHandle>();
    frames(2);
    // The pass needs an enabled animator but no rig: the goals are accepted, move nothing and
    // create no bone objects.
    EXPECT_EQ(hold.passes, 2);
    EXPECT_EQ(crate.transform().childCount(), 0);
}

}  // namespace
}  // namespace tw::test
