// Scene effects and the machine gun's heat: a platform that drops under the player through
// real contacts, the ring marker's points, the blinking glow, and fire and heat over frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/control/circle_draw.h"
#include "game/control/emission_handler.h"
#include "game/control/kin_false.h"
#include "game/control/tank_mover.h"
#include "game/objectives/destroy_self.h"
#include "kits/weapons/weapon_controller.h"
#include "kits/weapons/weapon_launcher.h"
#include "tests/game/control/control_fixture.h"

namespace tw::test {
namespace {

// Checks timed scene effects and gun heat by building small scenes, running the runtime for a
// known time and reading the components back. The fixtures fill in component fields before the
// scene runs, because the tests rely on those values being in place at the first frame. Each test
// then advances the clock with frames or seconds and compares against times worked out from the
// start of the effect. Samples are taken a little before and after an expected change, so that
// rounding to whole frames cannot tip a result.
class KinFalseTest : public ControlTest {
protected:
    // A held platform whose top is at y = 0.5, removed 0.5 s after it drops, and a body of
    // `tag` resting on it.
    void build(const std::string& tag, float kinFalseTime, bool selfDestruction = true) {
        // Created inactive so that the delay and the remover's settings are in place before any
        // component on it starts. It is switched on only when complete.
        GameObject& p = scene().create({.name = "platform", .active = false});
        p.addComponent<BoxCollider>(BoxColliderDef{.size = {4, 1, 4}});
        p.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
        if (selfDestruction) {
            auto& remover = p.addComponent<destroySelf>();
            remover.waitingTimeToHide = 0.5f;
            // Left disabled so that its half second does not begin with the scene. The tests look
            // at this flag to see that the drop has switched it on.
            remover.setEnabled(false);
        }
        p.addComponent<kinFalse>().kinFalseTime = kinFalseTime;
        platform = p;
        p.setActive(true);
        GameObject& visitor = make("visitor", {0, 1.0f, 0}, nullptr, tag);
        visitor.addComponent<SphereCollider>();
        visitor.addComponent<Rigidbody>();
        frames(1);
    }
    // Reads as false once the object is destroyed, which is how the tests observe the removal.
    // Check it before reaching through it.
    Ref<GameObject> platform;
};

TEST_F(KinFalseTest, APlayersTouchDropsThePieceAfterItsDelay) {
    build("Player", 1.5f);
    Rigidbody* body = platform->getComponent<kinFalse>()->body();
    // The visitor already rests on the platform after the frame run by build, so the clock is read
    // here as the moment of contact. From it the drop is due at about 1.5 s and the removal at
    // about 2.0 s.
    const float touched = runtime_.time().time();
    while (runtime_.time().time() < touched + 1.45f) {
        ASSERT_TRUE(platform);
        EXPECT_TRUE(body->isKinematic());
        frames(1);
    }
    // Moves from about 1.45 s to 1.55 s, just past the 1.5 s delay. The next two steps reach about
    // 1.85 s, when the piece is falling but still there, and 2.05 s, when it is gone.
    seconds(0.1f);
    ASSERT_TRUE(platform);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(platform->getComponent<destroySelf>()->enabled());
    const float dropY = platform->transform().position().y;
    seconds(0.3f);
    ASSERT_TRUE(platform);
    EXPECT_LT(platform->transform().position().y, dropY) << "falls";
    seconds(0.2f);
    EXPECT_FALSE(platform) << "removed by its self-destruction";
}

TEST_F(KinFalseTest, OtherBodiesDoNotReleaseIt) {
    build("Crate", 0.2f);
    // Five times the 0.2 s delay, so a release by the crate would have shown by now.
    seconds(1.0f);
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(platform->getComponent<destroySelf>()->enabled());
}

TEST_F(KinFalseTest, WithoutSelfDestructionItStillFalls) {
    build("Player", 0.2f, false);
    // Leaves about 0.8 s of falling after the 0.2 s delay. With no remover on the platform it
    // still exists at the end.
    seconds(1.0f);
    ASSERT_TRUE(platform);
    EXPECT_FALSE(platform->getComponent<Rigidbody>()->isKinematic());
    EXPECT_LT(platform->transform().position().y, -0.5f) << "falls under gravity";
}

class CircleTest : public ControlTest {
protected:
    LineRenderer& ring(int segments, float xradius = 5, float yradius = 5) {
        GameObject& g = scene().create({.name = "ring", .active = false});
        auto& line = g.addComponent<LineRenderer>();
        // Two recognisable points put in beforehand, so a test can tell a line that was rewritten
        // from one that was left as it was.
        line.setPositions(std::vector<Vec3>{{9, 9, 9}, {8, 8, 8}});
        auto& c = g.addComponent<circleDraw>();
        c.segments = segments;
        c.xradius = xradius;
        c.yradius = yradius;
        g.setActive(true);
        frames(1);
        return line;
    }
};

TEST_F(CircleTest, DefaultsDrawAClosedCircleOfFiftySegments) {
    GameObject& g = make("marker", {10, 0, 0});
    auto& line = g.addComponent<LineRenderer>();
    g.addComponent<circleDraw>();
    frames(1);
    // Fifty segments need 51 points, because the last point repeats the first to close the ring.
    ASSERT_EQ(line.positionCount(), 51);
    EXPECT_FALSE(line.useWorldSpace);
    expectNear(line.position(0),
               {5 * std::sin(glm::radians(20.0f)), 0, 5 * std::cos(glm::radians(20.0f))});
    expectNear(line.position(0), {1.710f, 0, 4.698f});
    // Each step is 360 / 50 = 7.2 degrees, so point 50 lies a full turn after point 0, at 380
    // degrees instead of 20.
    expectNear(line.position(50), line.position(0));
    for (int i = 0; i < 51; ++i)
        EXPECT_NEAR(glm::length(line.position(i)), 5.0f, 1e-4f);
    // The points are local to the marker at x = 10, so 1.710 becomes 11.710 in the world.
    expectNear(line.worldPositions()[0], {11.710f, 0, 4.698f});
}

// Point i sits at 20 + i × 360 / segments degrees, with x from the sine and z from the cosine.
// Four segments step by 90 degrees and three by 120, while zero segments must still give the one
// point at 20.
TEST_F(CircleTest, PointsStepByTheSegmentAngle) {
    struct Case {
        int segments;
        std::vector<float> degrees;
    } cases[] = {
        {4, {20, 110, 200, 290, 380}},  // a square turned by 20 degrees
        {3, {20, 140, 260, 380}},
        {0, {20}},  // a single point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments");
        // Unequal radii of 2 and 3 make a swap of the two axes visible.
        LineRenderer& line = ring(c.segments, 2, 3);
        ASSERT_EQ(line.positionCount(), static_cast<int>(c.degrees.size()));
        for (std::size_t i = 0; i < c.degrees.size(); ++i) {
            const float a = glm::radians(c.degrees[i]);
            expectNear(line.position(static_cast<int>(i)), {2 * std::sin(a), 0, 3 * std::cos(a)});
        }
        destroy(line.gameObject());
    }
}

TEST_F(CircleTest, ANegativeSegmentCountLeavesTheLineAlone) {
    LineRenderer& line = ring(-3);
    ASSERT_EQ(line.positionCount(), 2);
    expectNear(line.position(0), {9, 9, 9});
}

// The keyword flips at 0.8, 1.6, 2.4 and 3.2 s, starting from off. The samples lie 0.1 s to either
// side of each flip.
TEST_F(ControlTest, EmissionBlinksEveryPointEightSeconds) {
    GameObject& g = make("beacon");
    auto& renderer = g.addComponent<MeshRenderer>(Mesh::box());
    GameObject& other = make("other");
    auto& otherRenderer = other.addComponent<MeshRenderer>(Mesh::box());
    g.addComponent<emissionHandler>();
    frames(1);
    const float start = runtime_.time().time();
    struct Sample {
        float at;
        bool glowing;
    } samples[] = {{0.7f, false}, {0.9f, true}, {1.5f, true}, {1.7f, false},
                   {2.3f, false}, {2.5f, true}, {3.1f, true}, {3.3f, false}};
    for (const Sample& s : samples) {
        // Advances by what is left to the sample's own time, so that frame rounding does not add
        // up from one sample to the next.
        seconds(start + s.at - runtime_.time().time());
        EXPECT_EQ(renderer.material()->isKeywordEnabled("_EMISSION"), s.glowing) << "at " << s.at;
    }
    EXPECT_FALSE(otherRenderer.material()->isKeywordEnabled("_EMISSION")) << "its own material";
}

class HeatTest : public ControlTest {
protected:
    // A first-person boat whose parts hold the heat bar, and a gun with a fast weapon below it.
    void build(int gunNumber = 1, bool launcherOnly = false) {
        // The game manager is a shared instance, and the number has to be set before the mover is
        // added: with 1 the mover finds the bar under the second boat part, with 3 it finds none.
        gm().gunNumber = gunNumber;
        auto& c = controller();
        GameObject& part1 = make("fboat1Part1");
        bar = make("heatBar", {}, &part1).addComponent<ui::Image>();
        c.fboat1Parts = {make("fboat1Part0"), part1};
        GameObject& gun = make("gun");
        GameObject& barrel = make("barrel", {}, &gun);
        if (launcherOnly) {
            launcher = barrel.addComponent<WeaponLauncher>();
            launcher->weapon = {.fireRate = 1000, .range = 5};
        } else {
            weapon = barrel.addComponent<WeaponController>();
            weapon->weapons = {{.fireRate = 1000, .range = 5}};
        }
        mover = gun.addComponent<TankMover>();
        frames(1);
    }
    void press() { mover->shoot(); }
    void release() { mover->stopShoot(); }
    // Needs a live weapon or launcher, since without a weapon it reads the launcher.
    int shots() const { return weapon ? weapon->shotsFired() : launcher->shotsFired(); }

    Ref<ui::Image> bar;
    Ref<WeaponController> weapon;
    Ref<WeaponLauncher> launcher;
    Ref<TankMover> mover;
};

// Heat rises by 1 for each second of fire and the bar shows heat / 5, so 4.9 s reads 0.98. The 245
// shots are 50 a second, one per frame. The limit of 5 is passed during the next 0.2 s, and
// holding on for 2 s more changes neither the shots nor the heat.
TEST_F(HeatTest, HeldFromColdItFiresForFiveSecondsThenStopsWithTheBarFull) {
    build();
    EXPECT_EQ(mover->heatBar(), bar.get());
    press();
    seconds(4.9f);
    EXPECT_NEAR(mover->heat(), 4.9f, 0.03f);
    EXPECT_NEAR(bar->fillAmount(), 4.9f / 5.0f, 0.01f);
    const int firedSoFar = shots();
    EXPECT_NEAR(firedSoFar, 245, 2);
    seconds(0.2f);
    const int atLimit = shots();
    seconds(2.0f);
    EXPECT_EQ(shots(), atLimit) << "overheated: no fire while held";
    EXPECT_GE(mover->heat(), 5.0f);
    EXPECT_LT(mover->heat(), 5.03f) << "and no cooling either";
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(HeatTest, ReleasedItCoolsTwoPointEightTimesAsFast) {
    build();
    press();
    seconds(5.2f);
    release();
    // Cooling takes 1.7 × 2.8 = 4.76 off a heat of just over 5, which leaves about 0.24. The next
    // 0.12 s removes about 0.34 and so crosses zero.
    seconds(1.7f);
    EXPECT_GT(mover->heat(), 0.0f);
    seconds(0.12f);  // 5 / 2.8 is about 1.79 s
    EXPECT_LE(mover->heat(), 0.0f);
    EXPECT_GT(mover->heat(), -0.06f) << "ends at most a frame's cooling below 0";
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(HeatTest, APressAtHeatThreeFiresAtOnceAndOverheatsTwoSecondsLater) {
    build();
    press();
    seconds(5.2f);
    release();
    while (mover->heat() > 3.0f)
        frames(1);
    press();
    // Counted after the press, so the one extra shot belongs to the frame that follows.
    const int before = shots();
    frames(1);
    EXPECT_EQ(shots(), before + 1);
    // Heat has climbed from at most 3 to a little over 4.9, still under the limit, so the next
    // frame fires. Another 0.2 s goes past 5 even if the cooling loop ended one frame's step below
    // 3.
    seconds(1.9f);
    const int nearLimit = shots();
    frames(1);
    EXPECT_EQ(shots(), nearLimit + 1);
    seconds(0.2f);
    const int stopped = shots();
    frames(5);
    EXPECT_EQ(shots(), stopped);
}

TEST_F(HeatTest, AnotherGunNumberHeatsWithoutABar) {
    build(3);
    EXPECT_EQ(mover->heatBar(), nullptr);
    press();
    seconds(1.0f);
    EXPECT_NEAR(mover->heat(), 1.0f, 0.03f);
    EXPECT_GT(shots(), 40);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "untouched";
}

TEST_F(HeatTest, PausedNeitherHeatsNorCools) {
    build();
    press();
    seconds(2.0f);
    const float heat = mover->heat();
    runtime_.time().setTimeScale(0.0f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(mover->heat(), heat);
    // Released at a heat of about 2, one second of running time would cool it to zero, so an
    // unchanged value shows that cooling stops with the clock too.
    release();
    seconds(1.0f);
    EXPECT_FLOAT_EQ(mover->heat(), heat);
}

TEST_F(HeatTest, TheFirstPersonLauncherServesWhenThereIsNoController) {
    build(1, true);
    press();
    seconds(1.0f);
    EXPECT_GT(shots(), 40);
    EXPECT_NEAR(mover->heat(), 1.0f, 0.03f);
}

TEST_F(HeatTest, WithoutAWeaponTheButtonDoesNothing) {
    build();
    destroy(*weapon);
    frames(1);
    // Fetched before the mover is destroyed, because the mover is the way to the gun. The
    // replacement is needed so that a mover starts with no weapon to find.
    GameObject& gun = mover->gameObject();
    destroy(*mover);
    frames(1);
    mover = gun.addComponent<TankMover>();
    frames(1);
    press();
    EXPECT_FALSE(mover->firing());
    seconds(1.0f);
    EXPECT_EQ(mover->heat(), 0.0f);
}

}  // namespace
}  // namespace tw::test
