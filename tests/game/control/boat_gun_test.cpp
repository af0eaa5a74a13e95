// The boat's automatic gun and its enemy zone, the bobbing of boats and the carrier zone that
// takes the player along: real trigger callbacks from the physics step, real weapon launches.
#include <gtest/gtest.h>

#include <cmath>

#include "game/control/boat_phy.h"
#include "game/control/enable_boat_shoot.h"
#include "game/control/make_child.h"
#include "game/control/my_player_look.h"
#include "kits/weapons/weapon_controller.h"
#include "tests/game/control/control_fixture.h"

namespace tw::test {
namespace {

class PlayerLookTest : public ControlTest {
protected:
    // A gun mount at the origin facing +z with two weapons, at rest facing `restYaw`.
    void build(bool withWeapon = true, float restYaw = 0) {
        GameObject& rest = make("restPos");
        rest.transform().setEulerAngles({0, restYaw, 0});
        GameObject& mount = make("mount");
        // Without a weapon the member stays empty, so a test that calls build(false) must not use
        // it.
        if (withWeapon) {
            weapon = mount.addComponent<WeaponController>();
            // The high fire rate has the weapon ready again by the next frame; the tracking test
            // relies on this when it expects one more shot after a single frame.
            weapon->weapons = {{.name = "a", .fireRate = 1000, .range = 5},
                               {.name = "b", .fireRate = 1000, .range = 5}};
        }
        look = mount.addComponent<myPlayerLook>();
        look->defaultPos = rest;
        // Shooting has not been switched on yet, so the component gets its first frame before a
        // test gives it leave to aim and fire.
        frames(1);
    }
    GameObject& enemy(Vec3 at, const std::string& tag = "Enemy") {
        return make("enemy", at, nullptr, tag);
    }
    float aimError(const GameObject& target) const {
        const Vec3 d = glm::normalize(target.transform().position() - look->transform().position());
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
        // NaN compares false with any number, so the tracking loop would end at once.
        return glm::degrees(
            std::acos(std::clamp(glm::dot(d, look->transform().forward()), -1.0f, 1.0f)));
    }
    Ref<WeaponController> weapon;
    Ref<myPlayerLook> look;
};

TEST_F(PlayerLookTest, PicksTheNearestTargetStrictlyWithinDistance) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vec3, const char*>> objects;
        // The order matters. In the last case the Enemy at 10 is nearer, but Boat comes later in
        // the list and has one at 40, within 50, so it replaces the first find. Tank is last, but
        // its object at 90 is out of range and changes nothing.
        std::vector<std::string> tags;
        int expected;  // index into objects, -1 for none
    } cases[] = {
        {"nearest of two", {{{0, 0, 60}, "Enemy"}, {{0, 0, 40}, "Enemy"}}, {"Enemy"}, 1},
        {"exactly at the distance", {{{0, 0, 50}, "Enemy"}}, {"Enemy"}, -1},
        {"just inside", {{{0, 0, 49.9f}, "Enemy"}}, {"Enemy"}, 0},
        {"other tags are no targets", {{{0, 0, 10}, "Player"}}, {"Enemy"}, -1},
        {"the last tag with one in range wins",
         {{{0, 0, 10}, "Enemy"}, {{0, 0, 40}, "Boat"}, {{0, 0, 90}, "Tank"}},
         {"Enemy", "Boat", "Tank"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        for (const auto& [at, tag] : c.objects)
            made.push_back(&enemy(at, tag));
        build();
        // Set before shooting is allowed, so the single frame below already searches with this
        // case's distance and tags.
        look->Distance = 50;
        look->TargetTag = c.tags;
        gm().startShooting = true;
        frames(1);
        EXPECT_EQ(look->currentTarget(), c.expected < 0 ? nullptr : made[c.expected]);
        // The cases share one scene. An enemy or a gun left over from one case would take part in
        // the next, so shooting is switched off, both are destroyed and a frame is run before the
        // next build.
        gm().startShooting = false;
        for (GameObject* g : made)
            destroy(*g);
        destroy(look->gameObject());
        frames(1);
    }
}

TEST_F(PlayerLookTest, TracksATargetAndFiresOnlyOnceAlignedWithARandomWeapon) {
    build();
    // 30 degrees to the right of where the mount points.
    GameObject& e =
        enemy({20 * std::sin(glm::radians(30.0f)), 0, 20 * std::cos(glm::radians(30.0f))});
    gm().startShooting = true;
    frames(1);  // searching: no turn
    // The gun takes a frame to choose and turns only from the next one, which is why the aim error
    // is still the full 30 degrees here.
    ASSERT_EQ(look->currentTarget(), &e);
    EXPECT_NEAR(aimError(e), 30.0f, 1e-3f);
    // The weapon is drawn at random, so only the range of the index can be checked: 0 or 1 for two
    // weapons.
    EXPECT_GE(look->indexWeapon, 0);
    EXPECT_LT(look->indexWeapon, 2);
    int frame = 0;
    // No shot may have been fired as long as the error is above 25.84 degrees; the check comes
    // before each step, so it judges the state the last frame left. The bound of 100 frames ends
    // the loop if the gun never turns.
    while (aimError(e) > 25.84f && frame < 100) {
        EXPECT_EQ(weapon->shotsFired(), 0) << "tracked but not fired at, frame " << frame;
        frames(1);
        ++frame;
    }
    // A gun that snapped to its target would leave the loop after one frame; more than one shows a
    // gradual turn.
    EXPECT_GT(frame, 1);
    // Counted after the loop, because the frame that brought the gun into line may have fired
    // already.
    const int before = weapon->shotsFired();
    frames(1);
    EXPECT_EQ(weapon->shotsFired(), before + 1) << "a launch in every aligned frame";
    // The gun sits at the origin, so the enemy's position doubles as the aim direction. Comparing
    // x, y and z is enough, as in a unit quaternion they fix w up to its sign.
    expectNear(
        Vec3(gm().targetLok.x, gm().targetLok.y, gm().targetLok.z),
        Vec3(lookRotation(e.transform().position()).x, lookRotation(e.transform().position()).y,
             lookRotation(e.transform().position()).z));
}

TEST_F(PlayerLookTest, EachFrameCoversItsShareOfTheRemainingTurn) {
    build();
    GameObject& e = enemy({20, 0, 0});  // 90 degrees off
    gm().startShooting = true;
    // The step length is given explicitly because the share turned depends on it. This first step
    // only chooses the target, so the whole turn of 90 degrees still remains afterwards.
    runtime_.step(1.0f / 60.0f);
    const Quat target = lookRotation({1, 0, 0});
    // With 90 degrees left, an exact 5 % would leave 85.5. Normalised interpolation turns about
    // 4.1 degrees instead of 4.5 and leaves about 85.9, which the tolerance of 0.6 allows.
    const float remaining = angleBetween(look->transform().rotation(), target);
    runtime_.step(1.0f / 60.0f);
    // Normalised interpolation by 5 %: close to 5 % of the angle at 90 degrees.
    EXPECT_NEAR(angleBetween(look->transform().rotation(), target), remaining * 0.95f, 0.6f);
    // The shares seen here fit three times the step length: 3/60 is 5 %, and 3/3 is the whole
    // remaining turn, so one long frame ends exactly on the target.
    runtime_.step(1.0f / 3.0f);
    EXPECT_NEAR(angleBetween(look->transform().rotation(), target), 0.0f, 0.05f) << "snaps";
    EXPECT_EQ(look->currentTarget(), &e);
}

TEST_F(PlayerLookTest, DropsTheTargetThreeSecondsAfterChoosingIt) {
    build();
    enemy({0, 0, 10});
    gm().startShooting = true;
    frames(1);
    // The three seconds count from the choice, not from the last time the enemy was seen: it stays
    // in view throughout and is dropped all the same.
    const float chosen = look->targetChosenAt();
    ASSERT_NE(look->currentTarget(), nullptr);
    // The loop tests the time before it steps, so it ends right after the first frame whose time
    // lies beyond the three seconds, and that frame must already have dropped the target.
    while (runtime_.time().time() <= chosen + 3.0f) {
        EXPECT_NE(look->currentTarget(), nullptr);
        frames(1);
    }
    EXPECT_EQ(look->currentTarget(), nullptr) << "dropped in the first frame after 3 s";
    frames(1);
    EXPECT_NE(look->currentTarget(), nullptr) << "and picked again in the next";
    EXPECT_GT(look->targetChosenAt(), chosen + 3.0f);
}

TEST_F(PlayerLookTest, RestsWhileShootingIsNotAllowedAndKeepsItsTarget) {
    build(true, 90);
    GameObject& e = enemy({0, 0, 10});
    gm().startShooting = true;
    frames(2);
    ASSERT_EQ(look->currentTarget(), &e);
    gm().startShooting = false;
    // Three seconds serve two purposes: the gun has time to swing back to its rest yaw of 90, and
    // the time for which a target is held runs out meanwhile.
    seconds(3.0f);
    EXPECT_NEAR(angleBetween(look->transform().rotation(), quatFromEuler({0, 90, 0})), 0.0f, 0.5f);
    // This is the rotation the gun is heading for, not the one it has reached, so it must match
    // the rest pose far more closely than the gun itself.
    EXPECT_NEAR(angleBetween(gm().targetLok, quatFromEuler({0, 90, 0})), 0.0f, 1e-3f);
    EXPECT_EQ(look->currentTarget(), &e) << "held while resting";
    gm().startShooting = true;
    frames(1);
    EXPECT_EQ(look->currentTarget(), nullptr) << "its 3 seconds are over: dropped at once";
}

TEST_F(PlayerLookTest, WithoutAWeaponItStillAims) {
    build(false);
    GameObject& e = enemy({10, 0, 10});
    // A value no random draw among real weapons would leave here; finding it unchanged below shows
    // that no draw took place.
    look->indexWeapon = 7;
    gm().startShooting = true;
    // Two seconds stay inside the three for which a target is held, so the gun is still on its
    // first choice when it is checked.
    seconds(2.0f);
    EXPECT_EQ(look->currentTarget(), &e);
    EXPECT_LT(aimError(e), 1.0f);
    EXPECT_EQ(look->indexWeapon, 7);
}

TEST_F(PlayerLookTest, ADestroyedTargetCountsAsNone) {
    build();
    GameObject& e = enemy({0, 0, 10});
    GameObject& other = enemy({0, 0, 20});
    gm().startShooting = true;
    frames(1);
    ASSERT_EQ(look->currentTarget(), &e);
    destroy(e);
    // One frame more than a plain search needs, so the gun can find its target gone and settle on
    // the enemy at 20.
    frames(2);
    EXPECT_EQ(look->currentTarget(), &other);
}

class BoatZoneTest : public ControlTest {
protected:
    // A static trigger zone of 10 × 10 × 10 at the origin with `T` on it.
    template <class T>
    GameObject& zone(GameObject* carrier = nullptr) {
        GameObject& z = make("zone", Vec3(0.0f), carrier);
        // The box reaches 5 units from its centre along each axis, so a body at 1 is inside and
        // one at 20 or 30 is well outside.
        z.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 10, 10}}).setIsTrigger(true);
        z.addComponent<T>();
        return z;
    }
    // A kinematic body that scripts move about.
    GameObject& mover(const std::string& tag, Vec3 at) {
        GameObject& g = make(tag, at, nullptr, tag);
        g.addComponent<SphereCollider>();
        // Being kinematic, the body does not fall or get pushed, so it stays exactly where
        // setPosition puts it. It also brings the Rigidbody, which the zone itself lacks.
        g.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
        return g;
    }
};

TEST_F(BoatZoneTest, EnemiesInsideAllowShootingAndOneLeavingClearsItForAStep) {
    zone<enableBoatShoot>();
    GameObject& a = mover("Enemy", {1, 0, 0});
    GameObject& b = mover("Enemy", {-1, 0, 0});
    GameObject& friendly = mover("Player", {20, 0, 0});
    frames(1);  // entered
    EXPECT_FALSE(gm().startShooting);
    // Entering alone does not allow shooting; the flag is set by an enemy that stays, hence one
    // frame later.
    frames(1);  // staying
    EXPECT_TRUE(gm().startShooting);
    // The enemy that leaves clears the flag although the other is still inside. In the next step
    // the one that stays sets it again, so the flag drops for a single frame.
    a.transform().setPosition({30, 0, 0});
    frames(1);
    EXPECT_FALSE(gm().startShooting) << "one enemy left";
    frames(1);
    EXPECT_TRUE(gm().startShooting) << "the other is still inside";
    b.transform().setPosition({-30, 0, 0});
    frames(1);
    EXPECT_FALSE(gm().startShooting);
    friendly.transform().setPosition({0, 0, 0});
    // Three frames cover both entering and staying, so neither callback reacts to a player.
    frames(3);
    EXPECT_FALSE(gm().startShooting) << "only enemies count";
}

TEST_F(BoatZoneTest, TheZoneLetsTheGunShootAndRestAgain) {
    GameObject& boat = make("boat");
    zone<enableBoatShoot>(&boat);
    GameObject& rest = make("rest", {0, 0, 0}, &boat);
    auto& look = make("gun", {0, 1, 0}, &boat).addComponent<myPlayerLook>();
    look.defaultPos = rest;
    // Outside the zone, so shooting is not allowed and the gun must not look for a target at all.
    GameObject& e = mover("Enemy", {40, 0, 40});
    seconds(0.5f);
    EXPECT_EQ(look.currentTarget(), nullptr);
    e.transform().setPosition({3, 0, 3});
    seconds(0.5f);
    EXPECT_EQ(look.currentTarget(), &e);
    e.transform().setPosition({40, 0, 40});
    // Long enough for the gun to turn back to the rest object, whose rotation is the identity.
    seconds(3.0f);
    EXPECT_FALSE(gm().startShooting);
    EXPECT_NEAR(angleBetween(look.transform().rotation(), kQuatIdentity), 0.0f, 0.5f);
}

TEST_F(BoatZoneTest, ACarrierTakesThePlayerAlongAndLetsGoWhereItStands) {
    GameObject& carrier = make("carrier");
    carrier.transform().setEulerAngles({0, 30, 0});
    GameObject& z = zone<makeChild>(&carrier);
    GameObject& player = mover("Player", {2, 0, 1});
    GameObject& crate = mover("Crate", {-2, 0, 1});
    frames(2);
    // The parent is the zone that carries the script, not the carrier above it; the player follows
    // the carrier through the zone.
    EXPECT_EQ(player.transform().parent(), &z.transform());
    EXPECT_EQ(crate.transform().parent(), nullptr);
    expectNear(player.transform().position(), {2, 0, 1});
    EXPECT_NEAR(angleBetween(player.transform().rotation(), kQuatIdentity), 0.0f, 1e-3f)
        << "the world pose stays under the turned carrier";
    // The zone moves along with its parent, so the player keeps its place inside and no exit is
    // raised. Its z goes from 1 to 6, the carrier's 5 added.
    carrier.transform().setPosition({0, 0, 5});
    frames(1);
    expectNear(player.transform().position(), {2, 0, 6});  // carried along
    // The zone's centre is now at z = 5, so 20 units to the side lies beyond even its turned
    // corners, and the exit lets go of the player.
    player.transform().setPosition({20, 3, 6});
    frames(1);
    EXPECT_EQ(player.transform().parent(), nullptr);
    expectNear(player.transform().position(), {20, 3, 6});
    EXPECT_NEAR(angleBetween(player.transform().rotation(), kQuatIdentity), 0.0f, 1e-3f);
}

class BobTest : public ControlTest {};

// The height follows sin(time · pi · frequency) · frequency / 2 around the rest. Frequency 2
// therefore swings by 1 and repeats each second, while frequency 1 swings by 0.5 and needs two
// seconds.
TEST_F(BobTest, BobsAroundTheRestingHeightByHalfTheFrequency) {
    struct Case {
        float frequency;
        // Has no lasting effect: the component replaces it with half the frequency, so 3 at
        // frequency 1 still peaks at 0.5.
        float configuredAmplitude;
        float peak;
        // This is 2 / frequency. At frequency 0 nothing moves, and the 1 is just how long to
        // watch.
        float period;
    } cases[] = {{1, 0.5f, 0.5f, 2}, {2, 0.5f, 1, 1}, {1, 3, 0.5f, 2}, {0, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frequency " << c.frequency);
        // The parent is away from the origin so that a bob written to the world position instead
        // of the local one would show up.
        GameObject& parent = make("boat", {7, 1, 0});
        GameObject& hull = make("hull", {1, 2, 3}, &parent);
        auto& bob = hull.addComponent<boatPhy>();
        bob.frequency = c.frequency;
        bob.amplitude = c.configuredAmplitude;
        float low = 1e9f, high = -1e9f;
        const double start = runtime_.time().timeExact();
        while (runtime_.time().timeExact() < start + c.period) {
            frames(1);
            const Vec3 p = hull.transform().localPosition();
            EXPECT_NEAR(p.x, 1, 1e-6f);
            EXPECT_NEAR(p.z, 3, 1e-6f);
            // The wave is read at the fixed time, since the hull is moved in the physics step
            // rather than once per drawn frame.
            EXPECT_NEAR(p.y - 2,
                        std::sin(runtime_.time().fixedTime() * 3.1415927f * c.frequency) * c.peak,
                        1e-4f);
            low = std::min(low, p.y - 2);
            high = std::max(high, p.y - 2);
        }
        // The samples may fall just beside the crest, so the peak is only met to within 0.02.
        EXPECT_NEAR(high, c.peak, 0.02f);
        EXPECT_NEAR(low, -c.peak, 0.02f);
        EXPECT_FLOAT_EQ(bob.amplitude, c.frequency * 0.5f);
        expectNear(bob.restingPosition(), {1, 2, 3});
        destroy(parent);
        frames(1);
    }
}

}  // namespace
}  // namespace tw::test
