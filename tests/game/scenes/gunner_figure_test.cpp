// The on-foot gunner's toy figure shows what the child does with the controls on screen: it
// stands, walks at half stick, runs at full stick, stands when a rail stops it, shoots
// standing with the rifle raised, flinches when shot and lies down when it dies (the rifle
// dropped beside it), its feet stepping while it moves. The enemy troops' figures show the
// knife's lunge when their brain sets "attack", and go back to what they were doing when it
// is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/toy_figure.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "game/characters/ik_control.h"
#include "game/control/shooter_animation.h"
#include "kits/shooter/health.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class GunnerFigureTest : public ScenesTest {
protected:
    // Figures are posed only where frames are drawn.
    GunnerFigureTest() {
        runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
    }
    GameObject& gunner() { return *runtime_.find("myPlayer"); }
    Animator& animator() { return *gunner().getComponent<Animator>(); }
    GameObject& rifleModel() { return *runtime_.find("rifleModel"); }
    std::string state() { return std::string(animator().getCurrentAnimatorStateInfo(0).name); }
    // How far the left foot swings back and forth beneath the hips over `seconds`.
    float footSwing(float seconds) {
        Transform& foot = *animator().getBoneTransform(HumanBodyBones::LeftFoot);
        Transform& hips = *animator().getBoneTransform(HumanBodyBones::Hips);
        float least = 1e9f, most = -1e9f;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            frames(1);
            const float along = hips.inverseTransformPoint(foot.position()).z;
            least = std::min(least, along);
            most = std::max(most, along);
        }
        return most - least;
    }
};

TEST_F(GunnerFigureTest, TheFigureStandsWalksRunsAndShootsAsTheControlsAreHeld) {
    startMission(1);
    beginPlay();
    const struct {
        const char* what;
        float stick;  // reference pixels the move stick is pushed forward; 0: untouched
        bool fire;
        const char* state;
        HumanoidMotion motion;
        bool stepping;
    } cases[] = {
        {"nothing held", 0.0f, false, "stand", HumanoidMotion::Idle, false},
        {"the stick half way", 50.0f, false, "walk", HumanoidMotion::Walk, true},
        {"the stick all the way", 100.0f, false, "run", HumanoidMotion::Run, true},
        {"fire held standing", 0.0f, true, "shoot", HumanoidMotion::Shoot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stick > 0.0f) holdOn(1, "joystick", {0.0f, c.stick});
        if (c.fire) holdOn(2, "fireBtn");
        const float swing = footSwing(1.0f);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(gunner().getComponent<ToyFigure>()->motion(), c.motion);
        // What is drawn of the rifle is raised to the line of the shots while firing, carried
        // lower otherwise; the shots leave from the rifle itself either way.
        const float rifleHeight =
            gunner().transform().inverseTransformPoint(rifleModel().transform().position()).y;
        if (c.fire) {
            EXPECT_NEAR(rifleHeight, 1.3f, 0.03f);
        } else {
            EXPECT_LT(rifleHeight, 1.15f);
        }
        if (c.stepping) {
            EXPECT_GT(gunner().getComponent<ShooterAnimation>()->groundSpeed(), 0.3f);
            EXPECT_GT(swing, 0.2f) << "the feet step, the figure does not glide";
        } else {
            EXPECT_LT(swing, 0.1f);
        }
        if (c.stick > 0.0f) lift(1);
        if (c.fire) lift(2);
        frames(30);
        EXPECT_EQ(state(), "stand") << "let go, it stands again";
    }
}

TEST_F(GunnerFigureTest, PushingAgainstTheRailTheFigureStandsInsteadOfRunningOnTheSpot) {
    startMission(1);
    beginPlay();
    holdOn(1, "joystick", {100.0f, 0.0f});  // hard to the side, towards the deck's rail
    seconds(1.0f);
    EXPECT_EQ(state(), "run") << "on its way across the deck";
    seconds(3.0f);
    const Vec3 atTheRail = gunner().transform().position();
    const float swing = footSwing(1.0f);
    expectNear(gunner().transform().position(), atTheRail, 0.01f);  // held there by the rail
    EXPECT_EQ(state(), "stand");
    EXPECT_LT(gunner().getComponent<ShooterAnimation>()->groundSpeed(), 0.3f);
    EXPECT_LT(swing, 0.1f) << "the feet do not run on the spot";
    lift(1);
}

TEST_F(GunnerFigureTest, ShotItFlinchesAndKilledItLiesDownLettingGoOfTheRifle) {
    startMission(1);
    beginPlay();
    // Up to the troops without firing back, then standing in their fire.
    holdOn(1, "joystick", {0.0f, 90.0f});
    frames(200);
    lift(1);
    bool flinched = false;
    const auto* health = gunner().getComponent<CharacterHealth>();
    ASSERT_TRUE(runUntil(
        [&] {
            flinched = flinched || (health->alive() && state() == "hit");
            return !health->alive();
        },
        120.0f));
    EXPECT_TRUE(flinched);
    frames(100);
    EXPECT_EQ(state(), "death");
    EXPECT_EQ(gunner().getComponent<ToyFigure>()->motion(), HumanoidMotion::Death);
    EXPECT_FALSE(gunner().getComponent<IKControl>()->enabled());
    // Lying on the deck: the head no higher than the knees of a standing figure.
    const Transform& head = *animator().getBoneTransform(HumanBodyBones::Head);
    EXPECT_LT(gunner().transform().inverseTransformPoint(head.position()).y, 0.8f);
    EXPECT_LT(gunner().transform().inverseTransformPoint(rifleModel().transform().position()).y,
              0.15f)
        << "the rifle lies on the deck beside it";
}

TEST_F(GunnerFigureTest, ATroopLungesWhenItsBrainSetsAttackAndWalksOnWhenItIsCleared) {
    startMission(7);
    beginPlay();
    GameObject* troop = runtime_.find("knifeman");
    ASSERT_TRUE(troop);
    Animator& a = *troop->getComponent<Animator>();
    a.setBool("attack", true);  // as the kill sequence of enemyAI does
    frames(10);
    EXPECT_EQ(std::string(a.getCurrentAnimatorStateInfo(0).name), "attack");
    EXPECT_EQ(troop->getComponent<ToyFigure>()->motion(), HumanoidMotion::Attack);
    a.setBool("attack", false);
    frames(1);
    EXPECT_EQ(std::string(a.getCurrentAnimatorStateInfo(0).name), "idle");
    // The knifeman is on his way to the person he is after: he walks on.
    frames(1);
    EXPECT_EQ(std::string(a.getCurrentAnimatorStateInfo(0).name), "walk");
    EXPECT_EQ(troop->getComponent<ToyFigure>()->motion(), HumanoidMotion::Walk);
}

}  // namespace
}  // namespace tw::test
