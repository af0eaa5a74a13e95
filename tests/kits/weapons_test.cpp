/*
 * Fires weapons in a small stepped scene and checks what the shots do to the receivers they reach.
 * A shot goes from a controller or launcher, by ray or by projectile, to a receiver that loses
 * points; at a death the receiver consults the combat hooks, whose recording version the tests
 * read back. Time passes only when a test runs frames, so reloads, flights and delayed removals
 * are placed by counting them. The hooks and the scene outlast a loop pass, so looping tests reset
 * the records they compare and remove their objects before the next pass.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/projectile.h"
#include "kits/weapons/tank.h"
#include "kits/weapons/weapon_controller.h"
#include "kits/weapons/weapon_launcher.h"

namespace tw::test {
namespace {

class WeaponsTest : public CombatTest {
protected:
    // A gun at the origin, 1 m up, facing +z, with a barrel collider of its own in front.
    WeaponController& gun(std::vector<WeaponDef> weapons) {
        // The barrel is a child of the mount, so a shot can tell it belongs to the shooter. Its
        // box spans 0.5 to 1.1 m ahead (0.8 ± 0.3), right in the line of fire: a ray that did not
        // skip the shooter's own parts would stop there and never reach a target.
        GameObject& mount = scene().create({.name = "gunner", .localPosition = {0, 1, 0}});
        GameObject& barrel =
            scene().create({.name = "barrel", .parent = &mount, .localPosition = {0, 0, 0.8f}});
        barrel.addComponent<BoxCollider>(BoxColliderDef{.size = {0.2f, 0.2f, 0.6f}});
        auto& controller = mount.addComponent<WeaponController>();
        controller.weapons = std::move(weapons);
        return controller;
    }

    // The object stays in the scene after its death, so a test can still read its points and hit
    // it again.
    DamageReceiver& receiver(GameObject& g, int points) {
        auto& r = g.addComponent<DamageReceiver>();
        r.hitPoints = points;
        r.destroyOnDeath = false;
        return r;
    }
};

TEST_F(WeaponsTest, HitScanHitsTheNearerOfTwoTargetsWhicheverWasMadeFirst) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        GameObject* made[2];
        for (int i = 0; i < 2; ++i) {
            // With nearFirst true, i = 0 makes the near body and i = 1 the far one; with it false
            // the order swaps. A ray that took the first collider created, not the closest, would
            // fail one of the two passes.
            const bool makeNear = (i == 0) == nearFirst;
            made[i] = &body(makeNear ? "near" : "far", {0, 0, makeNear ? 5.0f : 12.0f});
            receiver(*made[i], 100);
        }
        auto& controller = gun({{.damage = 30, .fireRate = 10, .range = 50}});
        ShotResult seen;
        controller.onShot = [&](const ShotResult& s) { seen = s; };
        ASSERT_TRUE(controller.fire());
        ASSERT_TRUE(seen.hit.has_value());
        EXPECT_EQ(seen.hit->gameObject().name(), "near");  // not the gunner's own barrel
        // The distance is measured to the surface, not the centre: the near body's centre is at 5
        // m and its front face half a metre closer.
        EXPECT_NEAR(seen.hit->distance, 4.5f, 1e-3f);
        for (GameObject* g : made) {
            // One shot costs the near body 100 - 30 = 70 and must not go through to the far one.
            const int expected = g->name() == "near" ? 70 : 100;
            EXPECT_EQ(g->getComponent<DamageReceiver>()->hitPoints, expected) << g->name();
        }
        // The next pass puts new bodies in the same places, so these must go first. The gun goes
        // too, as its callback refers to this pass's local result. The frame lets the removals
        // take effect.
        for (GameObject* g : made)
            destroy(*g);
        destroy(controller.gameObject());
        frames(1);
    }
}

TEST_F(WeaponsTest, HitScanReachesOnlyItsRangeAndMissesWhatIsOffItsLine) {
    GameObject& target = body("target", {0, 0, 20});
    auto& r = receiver(target, 100);
    // The target's front is at about 19.5 m, beyond the first weapon's range and within the
    // second's. At 100 shots a second a weapon reloads in 0.01 s, less than a frame, so one frame
    // between shots is enough.
    auto& controller = gun({{.damage = 10, .fireRate = 100, .range = 15},
                            {.damage = 10, .fireRate = 100, .range = 25}});
    EXPECT_TRUE(controller.launchWeapon(0));  // the shot leaves but falls short
    EXPECT_EQ(r.hitPoints, 100);
    EXPECT_TRUE(controller.launchWeapon(1));
    EXPECT_EQ(r.hitPoints, 90);
    // Turned by 30 degrees, the 25 m ray still gets about 21.7 m deep (25 × cos 30°), past the
    // target, but is over 11 m to the side by then. The miss is therefore due to direction and not
    // to range.
    controller.gameObject().transform().setEulerAngles({0, 30, 0});
    frames(1);
    EXPECT_TRUE(controller.launchWeapon(1));
    EXPECT_EQ(r.hitPoints, 90);
}

TEST_F(WeaponsTest, EachWeaponKeepsItsOwnRateOfFire) {
    auto& controller = gun({{.name = "slow", .fireRate = 5}, {.name = "fast", .fireRate = 25}});
    int slow = 0, fast = 0;
    // The slow weapon reloads in 0.2 s, or 10 frames, and fires on frames 0, 10, 20, 30 and 40;
    // the fast one fires every second frame. The exact counts also catch a timer that loses a
    // frame to rounding, or one shared by both weapons.
    for (int frame = 0; frame < 50; ++frame) {  // one second of asking every frame
        slow += controller.launchWeapon(0) ? 1 : 0;
        fast += controller.launchWeapon(1) ? 1 : 0;
        frames(1);
    }
    EXPECT_EQ(slow, 5);
    EXPECT_EQ(fast, 25);
    EXPECT_EQ(controller.shotsFired(), 30);

    // fire() uses the current weapon; bad indices fire nothing and change nothing.
    EXPECT_FALSE(controller.launchWeapon(2));
    EXPECT_FALSE(controller.launchWeapon(-1));
    // An index out of range is ignored, not clamped: clamping would select weapon 1.
    controller.setCurrentWeapon(7);
    EXPECT_EQ(controller.currentWeapon(), 0);
    controller.setCurrentWeapon(1);
    // The fast weapon last fired on frame 48, two frames ago, so it is ready again.
    EXPECT_TRUE(controller.fire());
    EXPECT_EQ(controller.shotsFired(), 31);
    controller.setEnabled(false);
    // Ten frames are 0.2 s, enough for either weapon to reload, so the refusal below can only come
    // from the controller being disabled.
    frames(10);
    EXPECT_FALSE(controller.fire());
    EXPECT_FALSE(gun({}).fire());  // an empty list
}

TEST_F(WeaponsTest, SpreadKeepsShotsWithinItsCone) {
    // At 1000 shots a second the gun is ready again every frame, so 200 frames give 200 samples.
    // The spread is the largest angle from the aim line, not the full width of the cone.
    auto& controller = gun({{.fireRate = 1000, .spreadDegrees = 6}});
    float widest = 0.0f;
    controller.onShot = [&](const ShotResult& s) {
        // The gun faces +z and the direction has length 1, so z is the cosine of the angle off the
        // aim line. Rounding can put z just above 1, where acos gives NaN, hence the cap.
        widest = std::max(widest, glm::degrees(std::acos(std::min(s.direction.z, 1.0f))));
        EXPECT_NEAR(glm::length(s.direction), 1.0f, 1e-4f);
    };
    for (int i = 0; i < 200; ++i) {
        controller.fire();
        frames(1);
    }
    EXPECT_EQ(controller.shotsFired(), 200);
    // The two bounds work together: the upper one keeps shots inside the cone, and the lower one
    // fails a spread that is ignored or applied at half its size.
    EXPECT_LE(widest, 6.0f + 1e-3f);
    EXPECT_GT(widest, 3.0f);  // it does spread
}

TEST_F(WeaponsTest, ProjectileFliesAtItsSpeedHitsAndGoes) {
    GameObject& target = body("target", {0, 0, 10.5f});  // front face 10 m from the muzzle
    auto& r = receiver(target, 100);
    auto& controller = gun({{.kind = ShotKind::Projectile,
                             .damage = 25,
                             .fireRate = 1,
                             .range = 40,
                             .projectileSpeed = 20}});
    ShotResult shot;
    controller.onShot = [&](const ShotResult& s) { shot = s; };
    ASSERT_TRUE(controller.fire());
    ASSERT_NE(shot.projectile, nullptr);
    // A Ref turns false once its object is gone, so it can be asked after the hit, when a plain
    // pointer would dangle.
    Ref<Projectile> flying = shot.projectile;
    seconds(0.4f);  // 8 of the 10 metres
    EXPECT_EQ(r.hitPoints, 100);
    ASSERT_TRUE(flying);
    // The tolerance covers one frame of flight, 20 m/s × 0.02 s = 0.4 m, since the step in which
    // the projectile starts to move may shift the result by that much.
    EXPECT_NEAR(flying->travelled(), 8.0f, 0.5f);
    // At 0.6 s it would have flown 12 m, past the target's face at 10 m, so the hit falls within
    // these frames.
    seconds(0.2f);
    EXPECT_EQ(r.hitPoints, 75);
    EXPECT_FALSE(flying);  // gone after the hit

    // Into the open: it goes when it has flown its range.
    controller.gameObject().transform().setEulerAngles({0, 180, 0});
    // At one shot a second the gun needs 1 s to reload; 60 frames are 1.2 s.
    frames(60);
    ASSERT_TRUE(controller.fire());
    flying = shot.projectile;
    // A range of 40 m at 20 m/s lasts 2 s. The checks stand on either side of that: 38 m at 1.9 s
    // and 42 m at 2.1 s.
    seconds(1.9f);
    EXPECT_TRUE(flying);
    seconds(0.2f);
    EXPECT_FALSE(flying);
}

// The receiver offers an enemy's death to the game once per death; the game's answer decides
// the kill (the level rules themselves are the game's, tested in tests/game/core).
TEST_F(WeaponsTest, ReceiverCountsOneKillPerDeathWhateverTheLaterHits) {
    struct Case {
        bool deathsCount;
        const char* tag;
        const char* rootTag;
        int killsPerDeath;
    };
    // The tag may sit on the receiver's own object or on its root, and having it on both still
    // gives one kill. The last two rows have an enemy die while the game refuses the kill.
    const Case cases[] = {
        {true, "Enemy", "Untagged", 1},  {true, "Untagged", "Enemy", 1},
        {true, "Enemy", "Enemy", 1},     {true, "Untagged", "Untagged", 0},
        {false, "Enemy", "Untagged", 0}, {false, "Untagged", "Enemy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deathsCount ? "deaths count" : "deaths do not count") + " tag " +
                     c.tag + " root " + c.rootTag);
        // The hooks are shared by all the cases, so the answer and the records are set afresh for
        // each.
        hooks().deathsCount = c.deathsCount;
        hooks().kills = 0;
        hooks().asked.clear();
        // Turning one side into a string makes this compare the text; two char pointers would
        // compare addresses.
        const bool enemy = c.tag == std::string("Enemy") || c.rootTag == std::string("Enemy");
        GameObject& root = scene().create({.name = "boat", .tag = c.rootTag});
        GameObject& hull = scene().create({.name = "hull", .tag = c.tag, .parent = &root});
        auto& r = receiver(hull, 30);
        r.applyDamage(10);
        EXPECT_EQ(hooks().kills, 0);
        EXPECT_TRUE(hooks().asked.empty());  // asked at a death only
        r.applyDamage(20);                   // exactly 0: dead
        EXPECT_EQ(r.hitPoints, 0);
        EXPECT_EQ(hooks().kills, c.killsPerDeath);
        r.applyDamage(5);  // hits on the dead body change nothing
        r.takeHit({.damage = 50});
        EXPECT_EQ(r.hitPoints, 0);
        EXPECT_EQ(hooks().kills, c.killsPerDeath);
        // Deaths are the receiver's own count, so they go up even when the game counts no kill.
        EXPECT_EQ(r.deaths(), 1);

        r.hitPoints = 10;  // repaired: it can die, and count, again
        r.applyDamage(25);
        // Points are not clamped at zero: 10 - 25 leaves -15. The next hit finds it already dead
        // and adds no kill.
        EXPECT_EQ(r.hitPoints, -15);
        r.applyDamage(1);
        EXPECT_EQ(hooks().kills, 2 * c.killsPerDeath);
        EXPECT_EQ(r.deaths(), 2);
        // Only enemies are offered, and the victim offered is the receiver's own object.
        const std::vector<std::string> offered =
            enemy ? std::vector<std::string>{"hull", "hull"} : std::vector<std::string>{};
        EXPECT_EQ(hooks().asked, offered);
        destroy(root);
        frames(1);
    }
}

// A receiver set to 0 points (or below) by a scene is not dead before anything hit it: the
// first hit kills it and counts, once; a tank the same.
TEST_F(WeaponsTest, AReceiverSetToNoPointsDiesOfItsFirstHit) {
    hooks().deathsCount = true;
    for (int points : {0, -5}) {
        SCOPED_TRACE(points);
        hooks().kills = 0;
        GameObject& boat = body("boat", {0, 0, 0});
        auto& r = receiver(boat, points);
        // Being alive is thus not the same as having points above zero; the receiver dies only
        // through a hit.
        EXPECT_TRUE(r.alive());
        r.applyDamage(1);
        EXPECT_FALSE(r.alive());
        EXPECT_EQ(r.deaths(), 1);
        EXPECT_EQ(hooks().kills, 1);
        r.applyDamage(1);
        EXPECT_EQ(hooks().kills, 1);
        destroy(boat);
        frames(1);
    }
    GameObject& hull = body("tank", {0, 0, 0}, "Untagged");
    auto& tank = hull.addComponent<Tank>();
    tank.hitPoints = 0;
    tank.destroyOnDeath = false;
    tank.applyDamage(3);
    EXPECT_EQ(tank.deaths(), 1);
    // The count is reset inside the loop only, so the last boat's kill is still in it and the tank
    // brings it to 2.
    EXPECT_EQ(hooks().kills, 2);
}

TEST_F(WeaponsTest, ReceiverDeathRunsItsEffectAndRemovalAfterTheKill) {
    hooks().deathsCount = true;
    GameObject& enemy = body("enemyBoat", {3, 0, 0});
    GameObject& effect = scene().create({.name = "blast", .active = false});
    auto& r = enemy.addComponent<DamageReceiver>();
    r.hitPoints = 10;
    r.deathEffect = &effect;
    r.destroyDelaySeconds = 1.0f;
    // Starts at -1 so that a callback that never ran (-1) differs from one that ran before the
    // kill was counted (0).
    int killsAtDeath = -1;
    r.onDeath = [&](HitPoints&) { killsAtDeath = hooks().kills; };
    // Dropping the fraction would take 9 points and leave the enemy alive with 1.
    r.takeHit({.damage = 9.6f});  // rounds to 10 points
    EXPECT_EQ(killsAtDeath, 1);
    EXPECT_TRUE(effect.activeSelf());
    expectNear(effect.transform().position(), {3, 0, 0});
    Ref<GameObject> alive = &enemy;
    // The delay is 1 s: the object is still there at 0.9 s and gone at 1.1 s.
    seconds(0.9f);
    EXPECT_TRUE(alive);
    seconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(WeaponsTest, PlayerBoatDeathDetachesItsCameraAndLosesTheMissionUnlessWon) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "mission won" : "mission running");
        hooks().won = won;
        hooks().calls.clear();
        GameObject& boat = body("playerBoat", {0, 0, 0}, "Player");
        GameObject& rig = scene().create({.name = "rig", .parent = &boat});
        // The camera sits two levels below the boat, so the search for it has to go deeper than
        // the boat's direct children.
        GameObject& view = scene().create(
            {.name = "view", .tag = "MainCamera", .parent = &rig, .localPosition = {0, 3, -6}});
        view.addComponent<Camera>();
        auto& r = boat.addComponent<DamageReceiver>();
        r.hitPoints = 5;
        // Moving the boat makes the camera's world position (10, 3, -6) differ from its local (0,
        // 3, -6), so a detach that kept the local position would be noticed.
        boat.transform().setPosition({10, 0, 0});
        r.applyDamage(5);
        const std::vector<std::string> expected =
            won ? std::vector<std::string>{}
                : std::vector<std::string>{"vehiclePlayerDied:playerBoat"};
        EXPECT_EQ(hooks().calls, expected);
        EXPECT_EQ(hooks().kills, 0);  // the player's boat is no kill
        Ref<GameObject> viewRef = &view;
        frames(1);  // the boat goes at the end of the frame
        if (won) {
            EXPECT_FALSE(viewRef);  // it went with the boat
        } else {
            ASSERT_TRUE(viewRef);
            EXPECT_EQ(view.transform().parent(), nullptr);
            expectNear(view.transform().position(), {10, 3, -6});
            // Once detached, the camera no longer goes with the boat and would stay on into the
            // next pass as a second main camera.
            destroy(view);
            frames(1);
        }
    }
}

TEST_F(WeaponsTest, TankRecordsItsLatestAttackerAndCountsWithoutTheEnemyTag) {
    hooks().deathsCount = true;
    GameObject& tankObject = body("tank", {0, 0, 0}, "Untagged");
    GameObject& first = scene().create("first");
    GameObject& second = scene().create("second");
    auto& tank = tankObject.addComponent<Tank>();
    tank.hitPoints = 20;
    tank.destroyOnDeath = false;
    tank.applyDamage(5, &first);
    EXPECT_EQ(tank.latestHit.get(), &first);
    // The first hit left 20 - 5 = 15 points, so this one takes the tank to exactly 0. The attacker
    // travels inside the hit here, and as an argument in applyDamage.
    tank.takeHit({.damage = 15, .attacker = &second});
    EXPECT_EQ(tank.latestHit.get(), &second);
    EXPECT_EQ(hooks().kills, 1);
    EXPECT_EQ(hooks().asked, std::vector<std::string>{"tank"});
    tank.applyDamage(5, &first);  // dead: the attacker is noted, no second kill
    EXPECT_EQ(tank.latestHit.get(), &first);
    EXPECT_EQ(hooks().kills, 1);
    EXPECT_EQ(tank.hitPoints, 0);
}

TEST_F(WeaponsTest, ShotsDamageTheReceiverAboveTheColliderAndNameTheShooter) {
    hooks().deathsCount = true;
    GameObject& tankObject = scene().create({.name = "tank", .localPosition = {0, 0, 8}});
    GameObject& turretPart = body("turretPart", {0, 0, 0}, "Untagged");
    // With false the part keeps its local position of zero and so ends up at the tank, 8 m ahead,
    // instead of staying at the origin beside the gun.
    turretPart.transform().setParent(&tankObject.transform(), false);
    frames(1);  // ray casts see the part where the step put it
    auto& tank = tankObject.addComponent<Tank>();
    tank.hitPoints = 50;
    auto& controller = gun({{.damage = 20, .fireRate = 1}});
    ASSERT_TRUE(controller.fire());
    EXPECT_EQ(tank.hitPoints, 30);
    // The shooter named is the object that holds the controller, which is what a tank would look
    // for, not its barrel.
    EXPECT_EQ(tank.latestHit.get(), &controller.gameObject());
}

TEST_F(WeaponsTest, LauncherShowsItsCrosshairOnlyWhileOneIsSet) {
    GameObject& hud = scene().create("crosshair");
    auto& image = hud.addComponent<ui::Image>();
    GameObject& gunObject = scene().create("firstPersonGun");
    auto& launcher = gunObject.addComponent<WeaponLauncher>();
    launcher.crosshairImage = &image;
    auto cross = std::make_shared<const ui::Sprite>(
        ui::Sprite{.name = "cross", .width = 8, .height = 8, .pixels = {}});

    launcher.clearCrosshair();  // the story shows
    EXPECT_FALSE(image.enabled());
    EXPECT_FALSE(launcher.crosshairShown());
    launcher.setCrosshair(cross);  // play runs
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.sprite.get(), cross.get());  // shared, not copied
    EXPECT_TRUE(launcher.crosshairShown());
    launcher.setCrosshair(cross);  // set again: harmless
    EXPECT_TRUE(image.enabled());
    // Switching the gun off hides the image but keeps the sprite, so switching it on again shows
    // the crosshair without another call.
    gunObject.setActive(false);
    EXPECT_FALSE(image.enabled());
    gunObject.setActive(true);
    EXPECT_TRUE(image.enabled());
    launcher.setCrosshair(nullptr);  // pause
    EXPECT_FALSE(image.enabled());
    EXPECT_EQ(launcher.crosshair(), nullptr);

    body("target", {0, 0, 6});
    auto& r = receiver(*runtime_.find("target"), 40);
    launcher.weapon = {.damage = 15, .fireRate = 2};
    // The crosshair was cleared above, yet the gun fires: the two are independent. Two shots a
    // second need 0.5 s between them and no frame passes here, so the second call is refused and
    // the target loses 15 points once.
    EXPECT_TRUE(launcher.fire());
    EXPECT_FALSE(launcher.fire());  // reloading
    EXPECT_EQ(r.hitPoints, 25);
    EXPECT_EQ(launcher.shotsFired(), 1);
}

TEST(CombatHooksTest, EachRunStartsWithTheDoNothingHooks) {
    // Declared before both runtimes so that the folder they share outlives them.
    const TempFolder folder;
    auto recorded = std::make_shared<RecordingHooks>();
    recorded->won = true;
    {
        Runtime run(RuntimeTest::makeDef(folder.path()));
        EXPECT_FALSE(Combat::hooks().missionWon());
        Combat::setHooks(recorded);
        EXPECT_TRUE(Combat::hooks().missionWon());
        Combat::setHooks(nullptr);
        EXPECT_FALSE(Combat::hooks().missionWon());
        // The recording hooks are left in place as this run ends. If they carried over, the next
        // run would report the mission as won.
        Combat::setHooks(recorded);
    }
    {
        Runtime next(RuntimeTest::makeDef(folder.path()));
        EXPECT_FALSE(Combat::hooks().missionWon());
        GameObject& victim = next.activeScene().create("victim");
        EXPECT_FALSE(Combat::hooks().killCounts(victim));  // the defaults count no kill
    }
}

}  // namespace
}  // namespace tw::test
