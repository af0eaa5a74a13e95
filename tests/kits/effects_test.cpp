// What a player sees of the fight, where frames are drawn: every shot flashes at its muzzle and
// traces its path, a strike throws sparks or, on water, a splash; what is hit flashes white, a
// damaged vehicle smokes and a destroyed one bursts (and is gone in under a second), a moving
// boat leaves foam, and the gun's crosshair marks a hit on an enemy. Where nothing is drawn,
// none of it exists and the fight is the same.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "kits/fx/death_burst.h"
#include "kits/fx/fx_kinds.h"
#include "kits/fx/hit_flash.h"
#include "kits/fx/wake.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/damage_smoke.h"
#include "kits/weapons/weapon_controller.h"
#include "kits/weapons/weapon_launcher.h"

namespace tw::test {
namespace {

// Gives each test a camera and a renderer that records what it is asked to draw. live() asks the
// particle system what exists now, while drawn() looks at the last recorded frame, so a test must
// run a frame before calling drawn().
class EffectsTest : public CombatTest {
protected:
    EffectsTest() {
        auto owned = std::make_unique<RecordingRenderer>();
        // The render system takes ownership of the recorder. This plain pointer is only for
        // reading and is valid until another renderer is set.
        recorder_ = owned.get();
        runtime_.system<RenderSystem>().setRenderer(std::move(owned));
        scene()
            .create({.name = "eye", .tag = "MainCamera", .localPosition = {0, 5, -20}})
            .addComponent<Camera>();
    }
    void headless() {
        runtime_.system<RenderSystem>().setRenderer(nullptr);
        // Setting no renderer gives up the recorder, so the pointer is cleared with it. drawn()
        // must not be called after this.
        recorder_ = nullptr;
    }
    int live(const ParticleKind& kind) {
        ParticleSystem* p = scene().findSystem<ParticleSystem>();
        // The scene may have no particle system yet, which counts as no particles.
        return p ? p->liveCount(kind) : 0;
    }
    // The particles of `kind` the last frame drew.
    std::vector<ParticleInstance> drawn(const ParticleKind& kind) const {
        for (const auto& d : recorder_->particles()) {
            // Kinds are compared by address, so pass the shared constant itself and not a copy.
            if (d.kind == &kind) return d.particles;
        }
        return {};
    }
    // A gun at the origin, 1 m up, facing +z, its muzzle 1 m ahead.
    WeaponController& gun(const std::string& tag = "Player") {
        GameObject& mount =
            scene().create({.name = "gunner", .tag = tag, .localPosition = {0, 1, 0}});
        // The muzzle is a child of the mount, so turning the mount swings the muzzle and the line
        // of fire together.
        GameObject& muzzle =
            scene().create({.name = "muzzle", .parent = &mount, .localPosition = {0, 0, 1}});
        auto& controller = mount.addComponent<WeaponController>();
        controller.weapons = {{.damage = 10, .fireRate = 100, .range = 60}};
        controller.muzzle = muzzle;
        return controller;
    }
    DamageReceiver& receiver(GameObject& g, int points) {
        auto& r = g.addComponent<DamageReceiver>();
        r.hitPoints = points;
        // The object outlives its death, so a test can still ask the receiver about it afterwards.
        r.destroyOnDeath = false;
        return r;
    }
    RecordingRenderer* recorder_ = nullptr;
};

TEST_F(EffectsTest, AShotFlashesAtItsMuzzleTracesItsPathAndSparksWhereItStrikes) {
    // The box is 1 m deep, so its near face stands at z 19.5, and it is 2 m tall, so a shot at
    // height 1 strikes its middle.
    GameObject& target = body("target", {0, 0, 20});
    receiver(target, 100);
    ASSERT_TRUE(gun().fire());
    frames(1);
    ASSERT_FALSE(drawn(fx::kFlash).empty());
    EXPECT_NEAR(drawn(fx::kFlash)[0].positionSize.z, 1.1f, 0.2f) << "at the muzzle, not behind";
    ASSERT_EQ(drawn(fx::kTracer).size(), 1u);
    const ParticleInstance tracer = drawn(fx::kTracer)[0];
    EXPECT_GT(tracer.velocityRotation.z, 100.0f) << "flying down the line of fire";
    EXPECT_GT(live(fx::kSpark), 4) << "from the muzzle and the strike";
    // The sparks of the strike fly back off the target's face, towards the gun.
    int backwards = 0;
    // Flash and strike both throw sparks. Those beyond z 15 can only be from the strike, and a
    // negative z velocity means they fly back towards the gun.
    for (const ParticleInstance& s : drawn(fx::kSpark))
        backwards += s.positionSize.z > 15.0f && s.velocityRotation.z < 0.0f;
    EXPECT_GT(backwards, 3);
    // The tracer is gone once it has arrived: 19 m at its speed is well under a fifth of a
    // second.
    seconds(0.2f);
    EXPECT_EQ(live(fx::kTracer), 0);
}

TEST_F(EffectsTest, AShotIntoTheWaterSplashesAndTheirsShowInTheirColour) {
    // The box is 1 m high and centred at -1, so the surface lies at -0.5, the height the spray is
    // measured against below.
    GameObject& sea = scene().create({.name = "sea", .tag = "water", .localPosition = {0, -1, 0}});
    sea.addComponent<BoxCollider>(BoxColliderDef{.size = {200, 1, 200}});
    WeaponController& g = gun("Enemy");
    g.transform().setEulerAngles({20, 0, 0});  // down into the sea
    ASSERT_TRUE(g.fire());
    // The tracer has only a few metres to fly, so its colour is read from the pool before a frame
    // can move or end it.
    const auto tracers = scene().findSystem<ParticleSystem>()->pool(fx::kTracer)->instances();
    ASSERT_EQ(tracers.size(), 1u);
    const Color theirs = tracers[0].color;
    EXPECT_GT(theirs.r, theirs.g + 0.3f) << "an orange-red tracer for the other side";
    frames(1);
    EXPECT_GT(live(fx::kSpray), 0);
    EXPECT_EQ(live(fx::kRing), 1);
    EXPECT_GT(live(fx::kFoam), 0);
    for (const ParticleInstance& s : drawn(fx::kSpray))
        EXPECT_GT(s.positionSize.y, -0.5f) << "thrown up from the water's surface";
}

TEST_F(EffectsTest, WhereNothingIsDrawnAFightMakesNoParticles) {
    // Called before any shot, so that no particle system has been made while a renderer was still
    // there.
    headless();
    GameObject& target = body("target", {0, 0, 20});
    auto& r = receiver(target, 25);
    GameObject& burst = scene().create({.name = "burst", .active = false});
    burst.addComponent<fx::DeathBurst>();
    r.deathEffect = burst;
    auto& flash = target.addComponent<fx::HitFlash>();
    WeaponController& g = gun();
    // Three hits of 10 are needed for 25 points: 15, then 5, then dead. One death therefore shows
    // that all three shots struck.
    for (int i = 0; i < 3; ++i) {
        g.fire();
        frames(2);
    }
    EXPECT_EQ(r.deaths(), 1) << "the fight went as ever";
    EXPECT_FALSE(flash.flashing());
    // The system itself must be missing, which is stricter than a count of zero.
    EXPECT_EQ(scene().findSystem<ParticleSystem>(), nullptr);
}

TEST_F(EffectsTest, ADestroyedVehicleBurstsWhereItDiedAndAllIsOverInUnderASecond) {
    GameObject& boat = body("boat", {5, 0, 20});
    auto& r = receiver(boat, 10);
    // The burst waits inactive at the origin until the receiver's death sets it off.
    GameObject& burst = scene().create({.name = "boatBurst", .active = false});
    const Color paint{0.86f, 0.2f, 0.12f, 1.0f};
    burst.addComponent<fx::DeathBurst>().trim = paint;
    r.deathEffect = burst;
    // The reference turns false once the object is destroyed. The particles checked next must
    // outlive it, so they cannot belong to the burst object.
    const Ref<GameObject> once = burst;
    r.applyDamage(10);
    frames(1);
    EXPECT_FALSE(once) << "each burst goes off once, and its object goes";
    EXPECT_GT(live(fx::kFire), 5);
    EXPECT_GT(live(fx::kPieces), 3);
    EXPECT_EQ(live(fx::kRing), 1) << "it went on the water";
    const ParticleInstance fire = drawn(fx::kFire).at(0);
    // The burst object was created at x 0, five metres away, so a tolerance of 2 still proves that
    // it went off at the boat.
    EXPECT_NEAR(fire.positionSize.x, 5.0f, 2.0f) << "where the boat was";
    // No gore: pieces in the vehicle's paint and dark trim only.
    for (const ParticleInstance& piece : drawn(fx::kPieces))
        EXPECT_TRUE(piece.color.r == paint.r || piece.color.r < 0.3f);
    seconds(1.0f);
    ParticleSystem& p = *scene().findSystem<ParticleSystem>();
    // Without a kind, the count takes in every particle of the scene, not only fire and pieces.
    EXPECT_EQ(p.liveCount(), 0) << "a cartoon burst, over within the second";
}

TEST_F(EffectsTest, AHitFlashesWhatIsHitWhiteForAMomentAndLeavesAGlowAsItWas) {
    GameObject& target = body("target", {0, 0, 20});
    receiver(target, 100);
    // Both parts are built from this one material. The glow given to the lamp through material()
    // must not appear on the hull.
    Material plain;
    auto& hull = scene()
                     .create({.name = "hull", .parent = &target})
                     .addComponent<MeshRenderer>(Mesh::box(), plain);
    auto& lamp = scene()
                     .create({.name = "lamp", .parent = &target})
                     .addComponent<MeshRenderer>(Mesh::box(), plain);
    lamp.material()->enableKeyword("_EMISSION");
    lamp.material()->emissionColor = {1, 0, 0, 1};
    // Added after the lamp has its red glow, so that glow is part of what the flash has to put
    // back.
    auto& flash = target.addComponent<fx::HitFlash>();
    frames(1);
    EXPECT_FALSE(flash.flashing());
    ASSERT_TRUE(gun().fire());
    // No frame has run since the shot, so the flash must begin within the hit itself.
    EXPECT_TRUE(flash.flashing());
    EXPECT_TRUE(hull.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(hull.material()->emissionColor, kColorWhite);
    seconds(0.2f);
    EXPECT_FALSE(flash.flashing());
    // The hull had no emission before, so restoring it means switching the keyword off, not just
    // resetting the colour. The lamp keeps both its keyword and its red.
    EXPECT_FALSE(hull.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(lamp.material()->isKeywordEnabled("_EMISSION")) << "the lamp still glows";
    EXPECT_EQ(lamp.material()->emissionColor, (Color{1, 0, 0, 1}));
}

TEST_F(EffectsTest, ADamagedVehicleSmokesOnlyOnceBadlyHurt) {
    GameObject& tank = body("tank", {0, 0, 20});
    auto& r = receiver(tank, 100);
    auto& smoke = tank.addComponent<DamageSmoke>();
    seconds(1.0f);
    EXPECT_EQ(live(fx::kSmoke), 0);
    r.applyDamage(30);
    seconds(1.0f);
    EXPECT_FALSE(smoke.smoking()) << "70 of 100 left: not yet";
    EXPECT_EQ(live(fx::kSmoke), 0);
    // A further 40 leaves 30 of 100. The smoke is off at 70 and on at 30, so the limit lies
    // somewhere between the two.
    r.applyDamage(40);
    seconds(1.0f);
    EXPECT_TRUE(smoke.smoking());
    const int some = live(fx::kSmoke);
    EXPECT_GT(some, 1);
    ASSERT_FALSE(drawn(fx::kSmoke).empty());
    // The body stands on the ground and is 2 m tall, so a height above 1 is in its upper half or
    // over it.
    EXPECT_GT(drawn(fx::kSmoke)[0].positionSize.y, 1.0f) << "rising from the vehicle";
}

TEST_F(EffectsTest, AMovingBoatLeavesFoamAndFastSprayAndAStillOrPausedOneNothing) {
    GameObject& boat = scene().create({.name = "boat"});
    auto& wake = boat.addComponent<fx::Wake>();
    frames(1);
    seconds(1.0f);
    EXPECT_EQ(live(fx::kFoam), 0) << "standing still";
    // A frame lasts 0.02 seconds, so 0.08 m each makes 4 m/s. The boat has no rigidbody and is
    // moved by position alone, so the wake has to work out the speed from that.
    for (int i = 0; i < 50; ++i) {  // 4 m/s along +z
        boat.transform().setPosition(boat.transform().position() + Vec3(0, 0, 0.08f));
        frames(1);
    }
    EXPECT_GT(live(fx::kFoam), 6);
    EXPECT_EQ(live(fx::kSpray), 0) << "too slow to throw spray";
    for (const ParticleInstance& f : drawn(fx::kFoam))
        EXPECT_LT(f.positionSize.z, boat.transform().position().z + wake.sternZ + 0.5f)
            << "behind the stern";
    // The same frame length with 0.2 m each gives 10 m/s. Spray is absent at 4 and present at 10,
    // so its limit is in between.
    for (int i = 0; i < 25; ++i) {  // 10 m/s
        boat.transform().setPosition(boat.transform().position() + Vec3(0, 0, 0.2f));
        frames(1);
    }
    EXPECT_GT(live(fx::kSpray), 5);
    runtime_.time().setTimeScale(0.0f);
    const int foam = live(fx::kFoam);
    // Twenty frames would be 0.4 seconds of normal play. The count must not change, so paused foam
    // does not age either.
    frames(20);
    EXPECT_EQ(live(fx::kFoam), foam) << "a paused game leaves and loses none";
}

TEST_F(EffectsTest, TheCrosshairMarksAHitOnAnEnemyOnlyForAMoment) {
    GameObject& hud = scene().create("crosshair");
    auto& image = hud.addComponent<ui::Image>();
    GameObject& mount = scene().create({.name = "gun", .localPosition = {0, 1, 0}});
    auto& launcher = mount.addComponent<WeaponLauncher>();
    // One point of damage leaves both targets alive, so a mark comes from a hit and not from a
    // kill.
    launcher.weapon = {.damage = 1, .fireRate = 100, .range = 60};
    launcher.crosshairImage = image;
    // This one can be struck and takes damage, but it lacks the enemy tag, so hitting it must
    // leave the crosshair alone.
    receiver(body("friend", {-6, 0, 20}, "Untagged"), 100);
    receiver(body("enemy", {0, 0, 20}), 100);
    struct Shot {
        float yaw;
        bool marks;
    };
    // At -90 degrees the shot meets nothing. At -16.7 it meets the friend, 6 m to the side at 20
    // m, since the arctangent of 6/20 is 16.7 degrees. At 0 it meets the enemy. The marking shot
    // comes last, so no earlier mark can linger into the other checks.
    for (const Shot& s : {Shot{-90, false}, Shot{-16.7f, false}, Shot{0, true}}) {
        SCOPED_TRACE(s.yaw);
        mount.transform().setEulerAngles({0, s.yaw, 0});
        frames(1);
        ASSERT_TRUE(launcher.fire());
        EXPECT_EQ(launcher.hitMarked(), s.marks);
    }
    EXPECT_EQ(launcher.hitMarks(), 1);
    // No frame has run since the last shot, so the shot itself must have coloured and enlarged the
    // image.
    EXPECT_GT(image.color.r, image.color.g + 0.5f) << "red";
    EXPECT_GT(image.transform().localScale().x, 1.2f) << "and swollen";
    seconds(0.2f);
    EXPECT_FALSE(launcher.hitMarked());
    // Colour and size must both return to their starting values, or the crosshair would stay
    // altered after the first hit.
    EXPECT_EQ(image.color, kColorWhite);
    EXPECT_EQ(image.transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace tw::test
