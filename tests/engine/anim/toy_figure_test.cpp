// Toy figures pose their rigs for the state their animator plays: stepped frame by frame
// through the real animator and IK pass, the bones, the jointed limbs and the parts worn on
// the bones follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/anim/toy_figure.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

// A soldier's states as the game's brains drive them: bools for the loops, triggers for
// being hit and dying.
std::shared_ptr<const AnimatorController> soldier() {
    // idle is added first and is where the figure starts. The loops connect only through idle, so
    // going from walk to run passes through it.
    AnimatorControllerBuilder b;
    b.addTrigger("hit");
    b.addTrigger("death");
    for (const char* flag : {"walk", "run", "shoot"})
        b.addBool(flag);
    AnimatorNode idle = b.addState({.name = "idle", .length = 2.0f, .loop = true});
    AnimatorNode walk = b.addState({.name = "walk", .length = 1.0f, .loop = true});
    AnimatorNode run = b.addState({.name = "run", .length = 0.6f, .loop = true});
    AnimatorNode shoot = b.addState({.name = "shoot", .length = 0.5f, .loop = true});
    AnimatorNode hit = b.addState({.name = "hit", .length = 0.4f});
    AnimatorNode death = b.addState({.name = "death", .length = 1.5f});
    // Both triggers work from whatever state is playing. death has no transition of its own
    // leading out, so the figure stays in it unless "hit" is triggered.
    b.addTransition(AnimatorNode::anyState(), death).whenTrigger("death");
    b.addTransition(AnimatorNode::anyState(), hit).whenTrigger("hit");
    // Taken when the hit has played once: 0.4 s, or 24 frames at 60 a second.
    b.addTransition(hit, idle).exitTime(1.0f);
    // Only the first entry names std::pair: the element type is deduced from it, and the other
    // braces convert to that type.
    for (auto [node, flag] : {std::pair{walk, "walk"}, {run, "run"}, {shoot, "shoot"}}) {
        b.addTransition(idle, node).whenBool(flag, true);
        b.addTransition(node, idle).whenBool(flag, false);
    }
    return b.build();
}

// A local pitch in degrees from -180 to 180 (forward positive).
float pitchOf(const Transform& t) {
    // Euler angles can come back as 0 to 360, where a slight backward lean of 10 degrees reads
    // 350; this makes it -10, so the tests can compare signs.
    const float x = t.localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

class ToyFigureTest : public RuntimeTest {
protected:
    void SetUp() override {
        // A figure is posed only where frames are drawn.
        runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
        GameObject& root = scene().create("troop");
        root.transform().setPosition({3.0f, 0.0f, -2.0f});
        figure_ = &ToyFigure::build(root);
        // What it wears goes with its bones: a rifle in the right hand, a shoe on the left foot.
        figure_->wear({.name = "Rifle",
                       .bone = HumanBodyBones::RightHand,
                       .mesh = Mesh::box(),
                       .position = {0.0f, 0.04f, 0.22f},
                       .scale = {0.08f, 0.12f, 0.75f}});
        figure_->wear({.name = "LeftShoe", .bone = HumanBodyBones::LeftFoot, .mesh = Mesh::box()});
        animator_ = &root.addComponent<Animator>(soldier());
        rig_ = root.getComponent<HumanoidRig>();
        ASSERT_NE(rig_, nullptr);
    }
    Transform& bone(HumanBodyBones b) { return *rig_->bone(b); }
    Transform& part(const char* name) { return runtime_.find(name)->transform(); }

    // The farthest apart a bone's local z comes over `seconds` of frames.
    float swingOf(HumanBodyBones b, float seconds) {
        // Both start beyond any real position, so the first sample replaces them.
        float lo = 1e9f, hi = -1e9f;
        // Counts 60 frames to the second, so 0.6 s is 36 frames. Measuring steps the scene, and
        // whatever is read afterwards belongs to the later moment.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            frames(1);
            lo = std::min(lo, bone(b).localPosition().z);
            hi = std::max(hi, bone(b).localPosition().z);
        }
        return hi - lo;
    }
    // How far the end of a limb's lower part is from the hand or foot it must reach.
    float gap(const char* lowerPivot, const char* lowerPart, HumanBodyBones end) {
        const Transform& pivot = part(lowerPivot);
        // The part's y scale is half its length: a scale of 0.2 means a part 0.4 long, hanging
        // from the pivot along its negative y axis.
        const float length = 2.0f * part(lowerPart).localScale().y;
        const Vec3 tip = pivot.transformPoint({0.0f, -length, 0.0f});
        return glm::distance(tip, bone(end).position());
    }

    ToyFigure* figure_ = nullptr;
    Animator* animator_ = nullptr;
    HumanoidRig* rig_ = nullptr;
};

TEST_F(ToyFigureTest, TheLegsSwingWhenWalkingAndFasterAndWiderWhenRunning) {
    frames(30);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Idle);
    EXPECT_LT(swingOf(HumanBodyBones::LeftFoot, 1.0f), 0.02f) << "standing still";

    animator_->setBool("walk", true);
    frames(20);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Walk);
    // One second is a whole walk cycle, so both extremes of the stride fall inside the window
    // wherever it starts.
    const float walking = swingOf(HumanBodyBones::LeftFoot, 1.0f);
    EXPECT_GT(walking, 0.35f);
    // The feet take turns: one forward while the other is back.
    const float left = bone(HumanBodyBones::LeftFoot).localPosition().z;
    // Local z is measured along the body, so opposite signs put the feet on opposite sides of it.
    // The full cycle measured above returns the walk to about a third of its length, where the
    // feet are apart.
    const float right = bone(HumanBodyBones::RightFoot).localPosition().z;
    EXPECT_LT(left * right, 0.0f);
    EXPECT_LT(gap("LeftLowerLeg", "LeftLowerLegPart", HumanBodyBones::LeftFoot), 0.01f)
        << "the knee bends so the shin reaches the foot";
    EXPECT_LT(gap("RightLowerArm", "RightLowerArmPart", HumanBodyBones::RightHand), 0.01f);

    animator_->setBool("walk", false);
    animator_->setBool("run", true);
    frames(20);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Run);
    // The window is one run cycle and shorter than the walk's, so a larger swing can't come from
    // measuring longer.
    EXPECT_GT(swingOf(HumanBodyBones::LeftFoot, 0.6f), walking * 1.3f)
        << "a run's stride is wider, in one cycle of 0.6 s";
    EXPECT_GT(pitchOf(part("Spine")), 5.0f) << "leaning into the run";
}

// Where nothing is drawn (a headless run) the figure keeps its rest pose while it walks; drawn
// again, its legs stride at once and the shins reach the feet.
TEST_F(ToyFigureTest, WhereNothingIsDrawnTheFigureRestsAndTakesItsPoseWhenDrawnAgain) {
    runtime_.system<RenderSystem>().setRenderer(nullptr);  // the null renderer: nothing drawn
    const Vec3 restingFoot = bone(HumanBodyBones::LeftFoot).localPosition();
    animator_->setBool("walk", true);
    EXPECT_EQ(swingOf(HumanBodyBones::LeftFoot, 1.0f), 0.0f);
    EXPECT_EQ(bone(HumanBodyBones::LeftFoot).localPosition(), restingFoot);

    runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
    EXPECT_GT(swingOf(HumanBodyBones::LeftFoot, 1.0f), 0.35f);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Walk);
    EXPECT_LT(gap("LeftLowerLeg", "LeftLowerLegPart", HumanBodyBones::LeftFoot), 0.01f);
}

TEST_F(ToyFigureTest, ShootingHoldsTheGunUpAndAHitThrowsTheChestBack) {
    frames(30);
    // Taken while idle, as the height the raised hand is compared with.
    const float hangingHand = bone(HumanBodyBones::RightHand).position().y;
    animator_->setBool("shoot", true);
    frames(30);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Shoot);
    const Vec3 hand = bone(HumanBodyBones::RightHand).position();
    const Vec3 chest = bone(HumanBodyBones::Chest).position();
    EXPECT_GT(hand.y, hangingHand + 0.3f) << "the arms come up";
    EXPECT_GT(hand.z - chest.z, 0.3f) << "holding the gun out in front";
    EXPECT_GT(part("Rifle").position().z, chest.z + 0.4f);

    // Cleared before the hit, or the figure would go back to shooting from idle and the last
    // checks would not find it at rest.
    animator_->setBool("shoot", false);
    animator_->setTrigger("hit");
    // Eight frames are about 0.13 s, a third of the way into the 0.4 s hit, while the chest is
    // still thrown back.
    frames(8);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Hit);
    EXPECT_LT(pitchOf(bone(HumanBodyBones::Chest)), -8.0f) << "knocked back";
    // Well past the 24 frames of the hit, which leaves time for the chest to settle in idle.
    frames(60);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Idle) << "the hit is over";
    EXPECT_NEAR(pitchOf(bone(HumanBodyBones::Chest)), 0.0f, 3.0f);
}

TEST_F(ToyFigureTest, DeathLaysTheFigureOnTheGround) {
    frames(10);
    const float standingHead = bone(HumanBodyBones::Head).position().y;
    EXPECT_NEAR(standingHead, 1.8f, 0.05f);
    animator_->setTrigger("death");
    // Two seconds, longer than the 1.5 s death, so the fall is finished when the bones are read.
    frames(120);
    EXPECT_EQ(figure_->motion(), HumanoidMotion::Death);
    EXPECT_LT(bone(HumanBodyBones::Head).position().y, 0.5f);
    EXPECT_LT(bone(HumanBodyBones::Hips).position().y, 0.4f);
    EXPECT_LT(part("LeftShoe").position().y, 0.5f);
    EXPECT_LT(gap("LeftLowerLeg", "LeftLowerLegPart", HumanBodyBones::LeftFoot), 0.01f);
}

// A goal from another component (a gunner's hands on the rifle) wins over the pose, and the
// arm bends, or stretches, to reach it.
TEST_F(ToyFigureTest, AnIKGoalMovesTheHandAndTheArmFollows) {
    struct Grip : Behaviour {
        Vec3 at{0.0f};
        void onAnimatorIK(int) override {
            Animator& a = *getComponent<Animator>();
            // Set in each pass, since a goal's weight does not carry over to the next frame.
            a.setIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
            a.setIKPosition(AvatarIKGoal::LeftHand, at);
        }
    };
    auto& grip = animator_->gameObject().addComponent<Grip>();
    // World positions. Seen from the root at (3, 0, -2), the first is 0.5 in front at a height of
    // 1.3, the second a full 1.0 in front at a height of 1.0, so the arm has to reach further.
    for (Vec3 at : {Vec3{3.2f, 1.3f, -1.5f}, Vec3{3.0f, 1.0f, -1.0f}}) {
        grip.at = at;
        frames(2);
        EXPECT_LT(glm::distance(bone(HumanBodyBones::LeftHand).position(), at), 1e-3f);
        EXPECT_LT(gap("LeftLowerArm", "LeftLowerArmPart", HumanBodyBones::LeftHand), 0.01f);
    }
}

TEST(HumanoidMotionTest, StateNamesPickTheirMotion) {
    // "stand" stands for names without a motion of their own, which fall back to Idle. "attack" is
    // not among soldier()'s states, so this table is where it gets checked.
    const std::pair<const char*, HumanoidMotion> cases[] = {
        {"walk", HumanoidMotion::Walk},   {"run", HumanoidMotion::Run},
        {"shoot", HumanoidMotion::Shoot}, {"attack", HumanoidMotion::Attack},
        {"hit", HumanoidMotion::Hit},     {"death", HumanoidMotion::Death},
        {"idle", HumanoidMotion::Idle},   {"stand", HumanoidMotion::Idle},
        {"", HumanoidMotion::Idle},
    };
    for (const auto& [name, motion] : cases)
        EXPECT_EQ(humanoidMotionOf(name), motion) << name;
}

}  // namespace
}  // namespace tw::test
