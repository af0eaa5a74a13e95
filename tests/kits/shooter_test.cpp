/*
 * Scenario tests for turrets, health, on-foot control and the camera rig, run in small scenes
 * built from engine components. The fixtures derive from CombatTest, whose scene(), body(),
 * seconds() and frames() they use to place objects and let time pass before reading results back.
 * Turret tests watch aim and shot counts, while health tests also read the log that hooks() keeps
 * of hits, deaths and kills. The control and camera tests feed VirtualInput axes and buttons, then
 * compare positions and headings with values worked out by hand. Settings are changed in mid-test
 * on purpose, since components are expected to follow them from the next frame on.
 */
#include <memory>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/input/virtual_axis.h"
#include "engine/input/virtual_input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "kits/minimap/mini_map.h"
#include "kits/shooter/camera_controller.h"
#include "kits/shooter/camera_handler.h"
#include "kits/shooter/camera_monitor.h"
#include "kits/shooter/health.h"
#include "kits/shooter/shooter_controller.h"
#include "kits/shooter/turret.h"
#include "kits/weapons/weapon_controller.h"

namespace tw::test {
namespace {

// Heading in degrees about the vertical axis. The tests rely on the 0 to 360 form: facing -x is
// compared with 270, so a reading of -90 would fail there.
float yawOf(const GameObject& g) {
    return g.transform().eulerAngles().y;
}

// --- Turrets.

class TurretTest : public CombatTest {
protected:
    // A turret 1 m up at the origin, facing +z, aiming at objects tagged "Player".
    Turret& turret(float fireRate = 5.0f) {
        // The fire switch is left at its default, so a test that wants shots must set it. The
        // turret looks along +z until a target makes it turn, which is why the tests work out
        // turning times from yaw 0.
        GameObject& g = scene().create({.name = "turret", .localPosition = {0, 1, 0}});
        auto& t = g.addComponent<Turret>();
        // The weapon reaches 30 m and the turret picks targets within 20 m, so whatever it aims at
        // is also within reach of its shots. At the default rate a full second of fire deals 5 * 4
        // = 20 damage.
        t.weapon = {.damage = 4, .fireRate = fireRate, .range = 30};
        t.range = 20;
        t.turnDegreesPerSecond = 360;
        return t;
    }
    // The maximum is set after the component is added but before any damage, and the health then
    // counts as full at that value: with a maximum of 80, a first hit of 20 leaves 60.
    CharacterHealth& player(const std::string& name, Vec3 at, float health = 100) {
        auto& h = body(name, at, "Player").addComponent<CharacterHealth>();
        h.maximum = health;
        return h;
    }
};

// The expected aim is level although the turret sits at y 1 and the target's origin is at y 0: it
// aims 1 m above the target's feet. The three seconds with the switch off also finish the aiming,
// so the shot count further down loses no time to turning.
TEST_F(TurretTest, WithItsFireSwitchOffItAimsButNeverFires) {
    CharacterHealth& target = player("myPlayer", {0, 0, 10});
    Turret& t = turret();
    seconds(3.0f);
    EXPECT_EQ(t.shotsFired(), 0);
    EXPECT_EQ(target.current(), 100.0f);
    EXPECT_EQ(t.target(), &target.gameObject());
    expectNear(t.transform().forward(), glm::normalize(Vec3(0, 0, 10)), 1e-3f);

    t.fireSwitch = true;  // in the attack band
    // Already aimed, it gets a full second of fire: 5 shots of 4 damage, 100 - 20 = 80. An exact
    // count also catches a first shot that comes late or one too many at the end.
    seconds(1.0f);
    EXPECT_EQ(t.shotsFired(), 5);
    EXPECT_FLOAT_EQ(target.current(), 80.0f);

    t.fireSwitch = false;  // out of it again
    seconds(2.0f);
    EXPECT_EQ(t.shotsFired(), 5);
    // The switch goes back on before the component is disabled, so the disabled state alone has to
    // hold the fire.
    t.fireSwitch = true;
    t.setEnabled(false);  // a disabled turret does nothing either
    seconds(1.0f);
    EXPECT_EQ(t.shotsFired(), 5);
}

// The target is 90 degrees away and the turret turns 90 degrees a second. After 0.5 s it is at 45,
// far outside the 5 degree tolerance, so no shot may have left. It comes within tolerance at 85
// degrees, about 0.94 s in, which leaves time for one shot before the second is up.
TEST_F(TurretTest, TurnsAtItsRateAndFiresOnlyOnceAimed) {
    player("myPlayer", {10, 0, 0});  // a quarter turn to the right
    Turret& t = turret();
    t.turnDegreesPerSecond = 90;
    t.aimToleranceDegrees = 5;
    t.fireSwitch = true;
    seconds(0.5f);
    EXPECT_NEAR(yawOf(t.gameObject()), 45.0f, 2.0f);
    EXPECT_EQ(t.shotsFired(), 0);
    seconds(0.5f);
    EXPECT_GE(t.shotsFired(), 1);
    EXPECT_NEAR(yawOf(t.gameObject()), 90.0f, 0.5f);
}

// The choice is made again from one frame to the next: killing the target 8 m away moves the aim
// to the one 15 m behind, although that needs a half turn. The third stands at 25 m, beyond the
// range of 20. Cutting the range to 10 then leaves no target at all, and target() becomes null
// instead of keeping the old one.
TEST_F(TurretTest, AimsAtTheNearestLivingTargetInRange) {
    CharacterHealth& nearOne = player("near", {0, 0, 8});
    CharacterHealth& farOne = player("far", {0, 0, -15});
    player("outOfRange", {0, 0, 25});
    Turret& t = turret();
    frames(1);
    EXPECT_EQ(t.target(), &nearOne.gameObject());
    nearOne.damage(500);
    frames(1);
    EXPECT_EQ(t.target(), &farOne.gameObject());
    t.range = 10;
    frames(1);
    EXPECT_EQ(t.target(), nullptr);
}

// The target is about 7.1 m away at yaw 45. Turning takes about 0.13 s and the flight at 30 m/s
// about 0.24 s, so the shot lands well within the second. At one shot a second the next is not yet
// due, hence exactly one hit: 100 - 4 = 96.
TEST_F(TurretTest, ProjectileTurretHitsWhatItAimsAt) {
    CharacterHealth& target = player("myPlayer", {5, 0, 5});
    Turret& t = turret(1.0f);
    t.weapon.kind = ShotKind::Projectile;
    t.weapon.projectileSpeed = 30;
    t.fireSwitch = true;
    seconds(1.0f);
    EXPECT_EQ(t.shotsFired(), 1);
    EXPECT_FLOAT_EQ(target.current(), 96.0f);
}

// --- The damage and death rules of health.

class HealthRulesTest : public CombatTest {
protected:
    // The state machine has a single state and no transitions, so nothing uses up a trigger once
    // it is set and the tests can read it back with getBool. The MiniMap is in the scene before a
    // soldier brings its MapIcon.
    HealthRulesTest() {
        AnimatorControllerBuilder b;
        b.addTrigger("hit");
        b.addTrigger("death");
        b.addState({.name = "idle"});
        controller_ = b.build();
        scene().create("map").addComponent<MiniMap>();
    }

    // An enemy soldier with an animator, a turret and a map icon below it, and a head.
    Health& soldier(const std::string& name, Vec3 at, float health) {
        // Health goes on last, when the animator, the turret, the icon and the head are already in
        // place below the same object. Death is expected to reach them from there.
        GameObject& g = body(name, at);
        g.addComponent<Animator>(controller_);
        // The fire switch starts on so that a test can see death turn it off.
        scene().create({.name = "gun", .parent = &g}).addComponent<Turret>().fireSwitch = true;
        scene().create({.name = "icon", .parent = &g}).addComponent<MapIcon>();
        // The head box spans y 2.05 to 2.55. A level shot at 2.3 therefore strikes it, while one
        // at 1 passes below and meets the body. The "head" tag is what sets it apart from the
        // soldier's other collider.
        GameObject& head = scene().create(
            {.name = "head", .tag = "head", .parent = &g, .localPosition = {0, 2.3f, 0}});
        head.addComponent<BoxCollider>(BoxColliderDef{.size = {0.5f, 0.5f, 0.5f}});
        auto& h = g.addComponent<Health>();
        h.maximum = health;
        return h;
    }

    // Built once in the constructor and handed to the Animator of every soldier a test makes.
    std::shared_ptr<const AnimatorController> controller_;
};

// Walks one soldier through a wound, a killing hit, hits on the dead body and a second life. The
// hook log is compared as a whole, so an extra call or a wrong order fails as surely as a missing
// one.
TEST_F(HealthRulesTest, EnemyHitsAndDeathReachTheHooksOnceEach) {
    Health& enemy = soldier("soldier", {0, 0, 0}, 30);
    GameObject& g = enemy.gameObject();
    auto* animator = g.getComponent<Animator>();
    int deaths = 0;
    // The callback counts into a local of this test, so it may run only while the test body does.
    enemy.onDeath = [&] { ++deaths; };

    enemy.damage(10);
    EXPECT_EQ(hooks().calls, std::vector<std::string>{"enemyHit:soldier"});
    EXPECT_TRUE(animator->getBool("hit"));
    EXPECT_FALSE(animator->getBool("death"));
    EXPECT_FLOAT_EQ(enemy.current(), 20.0f);
    EXPECT_EQ(hooks().kills, 0);

    enemy.damage(25);  // more than is left: 0, not below
    // The killing blow is reported as a hit first and as a death after it, so the log gains two
    // entries from one call.
    const std::vector<std::string> died{"enemyHit:soldier", "enemyHit:soldier",
                                        "enemyDied:soldier"};
    EXPECT_EQ(hooks().calls, died);
    EXPECT_FLOAT_EQ(enemy.current(), 0.0f);
    EXPECT_FALSE(enemy.alive());
    EXPECT_EQ(hooks().kills, 1);
    EXPECT_TRUE(animator->getBool("death"));
    auto* turret = g.getComponentInChildren<Turret>(true);
    EXPECT_FALSE(turret->enabled());
    EXPECT_FALSE(turret->fireSwitch);
    EXPECT_TRUE(g.getComponentInChildren<MapIcon>()->removed());
    EXPECT_EQ(deaths, 1);

    // A zero, a small and a large amount: none of them may log a hit, count a kill or run onDeath
    // again once the soldier is dead.
    for (float later : {5.0f, 0.0f, 100.0f})
        enemy.damage(later);  // the body is shot again
    EXPECT_EQ(hooks().calls, died);
    EXPECT_EQ(hooks().kills, 1);
    EXPECT_EQ(deaths, 1);

    // The damage equals the maximum of 30, so it kills exactly from full health. Kills and deaths
    // go to 2, which shows that restore() also clears whatever kept the dead body from counting
    // again.
    enemy.restore();  // brought back, it can die and count once more
    enemy.damage(30);
    EXPECT_EQ(hooks().kills, 2);
    EXPECT_EQ(deaths, 2);
}

// The gun deals 1 damage to a soldier with 100 health, so the death can come only from the head
// rule. The shooter stands at the head's height of 2.3 and fires level along +z. The other
// soldier, 3 m to the side, is kept for the body shot.
TEST_F(HealthRulesTest, AShotInTheHeadKillsAtOnce) {
    soldier("sentry", {0, 0, 10}, 100);
    Health& other = soldier("other", {3, 0, 10}, 100);
    GameObject& shooter = scene().create({.name = "myPlayer", .localPosition = {0, 2.3f, 0}});
    auto& gun = shooter.addComponent<WeaponController>();
    gun.weapons = {{.damage = 1, .fireRate = 10}};
    ASSERT_TRUE(gun.fire());
    // The head shot is logged between the hit and the death.
    const std::vector<std::string> expected{"enemyHit:sentry", "headShot:sentry",
                                            "enemyDied:sentry"};
    EXPECT_EQ(hooks().calls, expected);
    EXPECT_EQ(hooks().kills, 1);

    // A body shot takes only its damage.
    shooter.transform().setPosition({3, 1, 0});
    // With a fireRate of 10 the gun needs 0.1 s between shots. The wait lets that run out, as
    // fire() has to return true again on the next line.
    frames(5);
    ASSERT_TRUE(gun.fire());
    EXPECT_FLOAT_EQ(other.current(), 99.0f);
    EXPECT_EQ(hooks().calls.back(), "enemyHit:other");
}

// Losing the mission takes both the "Player" tag and a mission not yet won; each of the other two
// cases breaks one condition and expects an empty log.
TEST_F(HealthRulesTest, ThePlayersDeathLosesTheMissionOnlyWhileItIsNotWon) {
    struct Case {
        const char* tag;
        bool won;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Player", false, {"shooterPlayerDied:myPlayer"}},
        {"Player", true, {}},
        {"Untagged", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.won ? " after the win" : ""));
        // The hooks are shared by all the cases, so the log and the kill count are cleared before
        // each one; otherwise a loss logged by the first would fail the second.
        hooks().calls.clear();
        hooks().kills = 0;
        hooks().won = c.won;
        GameObject& g = scene().create({.name = "myPlayer", .tag = c.tag});
        auto& health = g.addComponent<CharacterHealth>();
        health.maximum = 80;
        health.damage(20);
        EXPECT_FLOAT_EQ(health.current(), 60.0f);
        EXPECT_FLOAT_EQ(health.current() / health.maximum, 0.75f);  // what the health bar shows
        // From 60 the first hit brings the health to exactly 0 and the second strikes a dead
        // player. One entry in the log is therefore right, not two, and no kill is counted for the
        // player's own death.
        health.damage(60);
        health.damage(60);
        EXPECT_EQ(hooks().calls, c.calls);
        EXPECT_EQ(hooks().kills, 0);
        // The object goes, and a frame passes, before the next case creates another "myPlayer".
        destroy(g);
        frames(1);
    }
}

// --- The on-foot player's control.

class ShooterControllerTest : public CombatTest {
protected:
    // The axes are registered once and then updated through the same objects, so they are members
    // and last as long as the fixture. The camera carries the MainCamera tag because the
    // controller is not handed a view: most tests leave it to find this one.
    ShooterControllerTest() : horizontal_("Horizontal"), vertical_("Vertical") {
        VirtualInput::registerAxis(horizontal_);
        VirtualInput::registerAxis(vertical_);
        GameObject& view =
            scene().create({.name = "view", .tag = "MainCamera", .localPosition = {-8, 5, 0}});
        view.addComponent<Camera>();
        // Behind the player at the origin, tilted down, looking along +x.
        view.transform().setEulerAngles({25, 90, 0});
    }
    // Sets both axes at once. The values hold until the next call, so a stick pushed here stays
    // pushed through the frames that follow.
    void stick(float h, float v) {
        horizontal_.update(h);
        vertical_.update(v);
    }
    VirtualAxis horizontal_;
    VirtualAxis vertical_;
};

// The view looks along +x, so stick right means -z. Its 25 degree tilt must not cost speed: a
// forward vector merely flattened would give 4 * cos 25, about 3.6 m in the second, not 4. The
// narrow tolerance also rules out a slow start, as the full speed has to apply from the first
// frame.
TEST_F(ShooterControllerTest, MovesRelativeToTheCameraFlatOnTheGround) {
    GameObject& g = scene().create("myPlayer");
    auto& control = g.addComponent<ShooterController>();
    control.moveSpeed = 4;
    struct Case {
        Vec2 stick;
        Vec3 perSecond;
    };
    // Each part of a diagonal: 4 / 1.414 is about 2.83, and two such parts at right angles make a
    // length of 4 again.
    const float d = 4.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {{0, 1}, {4, 0, 0}},    // forward: where the camera looks
        {{1, 0}, {0, 0, -4}},   // right of a view along +x
        {{0, -1}, {-4, 0, 0}},  // back
        {{1, 1}, {d, 0, -d}},   // a full diagonal is no faster
        {{0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        g.transform().setPosition({0, 0, 0});
        stick(c.stick.x, c.stick.y);
        seconds(1.0f);
        expectNear(g.transform().position(), c.perSecond, 0.01f);
        // A centred stick gives no direction to face, and normalizing a zero vector would give
        // NaN, so the facing check is left out for that case.
        if (c.perSecond != Vec3(0.0f)) {  // and it faces where it walks
            expectNear(g.transform().forward(), glm::normalize(c.perSecond), 0.01f);
        }
    }

    // Another view given to it: forward is now its forward.
    GameObject& other = scene().create({.name = "other", .localEulerAngles = {0, 180, 0}});
    // This view is turned by 180 degrees, so forward is -z, and half a second at 4 m/s covers 2 m.
    control.view = &other;
    g.transform().setPosition({0, 0, 0});
    stick(0, 1);
    seconds(0.5f);
    expectNear(g.transform().position(), {0, 0, -2}, 0.01f);

    // Dead, it stays.
    auto& health = g.addComponent<CharacterHealth>();
    // The stick is still pushed forward here, so only the death can account for the unchanged
    // position.
    health.damage(1000);
    seconds(0.5f);
    expectNear(g.transform().position(), {0, 0, -2}, 0.01f);
}

// The same control on an object with a Rigidbody, where the physics step moves it. Gravity and
// contact with the ground come into play, hence wider tolerances than in the test without a body.
TEST_F(ShooterControllerTest, DrivesARigidBodyAlongTheGround) {
    // The slab is 1 m thick and centred at -0.5, which puts its top at y 0, the height the player
    // should end up at after starting 0.05 above it.
    GameObject& ground = scene().create({.name = "ground", .localPosition = {0, -0.5f, 0}});
    ground.addComponent<BoxCollider>(BoxColliderDef{.size = {100, 1, 100}});
    GameObject& g = scene().create({.name = "myPlayer", .localPosition = {0, 0.05f, 0}});
    g.addComponent<CapsuleCollider>(CapsuleColliderDef{.center = {0, 1, 0}});
    // Rotation is frozen so that the capsule stays upright while it is driven along the ground.
    auto& body = g.addComponent<Rigidbody>(RigidbodyDef{.constraints = kFreezeRotation});
    g.addComponent<ShooterController>().moveSpeed = 3;
    stick(0, 1);
    seconds(1.0f);
    EXPECT_NEAR(body.velocity().x, 3.0f, 0.3f);
    EXPECT_NEAR(g.transform().position().x, 3.0f, 0.35f);
    EXPECT_NEAR(g.transform().position().z, 0.0f, 0.05f);
    EXPECT_NEAR(g.transform().position().y, 0.0f, 0.1f);  // it stands on the ground
}

// The player starts at yaw 0 and the soldier stands along the view at yaw 90, so at 360 degrees a
// second the turn takes a quarter of a second. At 5 shots a second the time left is enough for at
// least four shots.
TEST_F(ShooterControllerTest, TurnsToAimAlongTheViewAndFiresTheHeldWeapon) {
    Health& target = body("soldier", {8, 0, 0}).addComponent<Health>();
    GameObject& g = scene().create("myPlayer");
    GameObject& gun = scene().create({.name = "gun", .parent = &g, .localPosition = {0, 1, 0.3f}});
    auto& weapon = gun.addComponent<WeaponController>();
    weapon.weapons = {{.damage = 10, .fireRate = 5}};
    int hits = 0;
    // Counts the shots that struck something. Comparing it with shotsFired() later shows that none
    // was let off sideways during the turn.
    weapon.onShot = [&](const ShotResult& shot) { hits += shot.hit ? 1 : 0; };
    auto& control = g.addComponent<ShooterController>();
    control.turnDegreesPerSecond = 360;
    stick(0, 0);
    frames(1);
    EXPECT_NEAR(yawOf(g), 0.0f, 1e-3f);

    // The button stays down through the frames below until setButtonUp.
    VirtualInput::setButtonDown("Fire");
    frames(5);  // 36 degrees a frame: not yet facing +x
    // firing() already tells that the trigger is held, while the weapon still waits for the turn:
    // the two are separate checks.
    EXPECT_TRUE(control.firing());
    EXPECT_EQ(weapon.shotsFired(), 0);
    seconds(1.0f);
    EXPECT_NEAR(yawOf(g), 90.0f, 0.5f);
    EXPECT_GE(weapon.shotsFired(), 4);
    EXPECT_EQ(hits, weapon.shotsFired());  // it fired only once it faced the view
    EXPECT_FLOAT_EQ(target.current(), 100.0f - 10.0f * static_cast<float>(hits));

    VirtualInput::setButtonUp("Fire");
    frames(2);
    // Read two frames after the release, so that a shot which still left around the release is
    // part of the baseline and not taken for a late one.
    const int fired = weapon.shotsFired();
    seconds(1.0f);
    EXPECT_FALSE(control.firing());
    EXPECT_EQ(weapon.shotsFired(), fired);
}

TEST_F(ShooterControllerTest, AimAssistTurnsToTheNearestLivingEnemyNearTheView) {
    // The view looks along +x; two enemies lie 15 degrees off it, one nearer, one far off it.
    const float off = glm::radians(15.0f);
    // Both enemies are 15 degrees off the view, on opposite sides, at 10 m and 20 m. The angle
    // cannot decide between them, so the distance must.
    Health& nearer =
        body("nearer", {10 * std::cos(off), 0, 10 * std::sin(off)}).addComponent<Health>();
    Health& farther =
        body("farther", {20 * std::cos(off), 0, -20 * std::sin(off)}).addComponent<Health>();
    // With 1000 health it outlives the shots that follow the first kill, so it is still the living
    // target when aimTarget() is read.
    farther.maximum = 1000;
    // At 12 m it is nearer to the player than the farther enemy, yet it must not be chosen, since
    // it lies behind the camera at x -8.
    body("behindTheCamera", {-12, 0, 0}).addComponent<Health>();
    GameObject& g = scene().create("myPlayer");
    GameObject& gun = scene().create({.name = "gun", .parent = &g, .localPosition = {0, 1, 0}});
    auto& weapon = gun.addComponent<WeaponController>();
    weapon.weapons = {{.damage = 50, .fireRate = 5}};
    auto& control = g.addComponent<ShooterController>();
    stick(0, 0);
    VirtualInput::setButtonDown("Fire");
    seconds(0.5f);
    EXPECT_FALSE(nearer.alive());  // two hits
    EXPECT_EQ(farther.current(), 1000.0f);
    seconds(0.5f);  // then the next one
    EXPECT_EQ(control.aimTarget(), &farther.gameObject());
    EXPECT_LT(farther.current(), 1000.0f);

    // With no assist angle the aim goes back to the view itself at yaw 90, and no target is
    // reported.
    control.aimAssistDegrees = 0;  // off: along the view, which hits nobody
    seconds(0.5f);
    EXPECT_EQ(control.aimTarget(), nullptr);
    EXPECT_NEAR(yawOf(g), 90.0f, 0.5f);
}

// A soldier walking up behind the player, drawn between the camera and the player: the assist
// finds it there too, and the player turns round to it and fires.
TEST_F(ShooterControllerTest, AimAssistFindsAnEnemyBetweenTheCameraAndThePlayer) {
    // The camera is at x -8 and the player at 0, so this enemy stands between them, at the
    // player's back.
    Health& behind = body("behind", {-4, 0, 0.3f}).addComponent<Health>();
    GameObject& g = scene().create("myPlayer");
    GameObject& gun = scene().create({.name = "gun", .parent = &g, .localPosition = {0, 1, 0}});
    auto& weapon = gun.addComponent<WeaponController>();
    weapon.weapons = {{.damage = 10, .fireRate = 5}};
    auto& control = g.addComponent<ShooterController>();
    stick(0, 0);
    VirtualInput::setButtonDown("Fire");
    seconds(1.0f);
    EXPECT_EQ(control.aimTarget(), &behind.gameObject());
    // The enemy's z of 0.3 puts it at yaw 274.3, not 270, which the tolerance of 5 degrees covers.
    EXPECT_NEAR(std::abs(yawOf(g) - 270.0f), 0.0f, 5.0f) << "turned round";
    EXPECT_LT(behind.current(), 100.0f);
}

// A rifle whose muzzle pokes into a soldier touching the shooter: traced from the muzzle the
// ray starts inside the soldier and misses it; traced from inside the shooter's own body it
// strikes.
TEST_F(ShooterControllerTest, ShotsTracedFromInsideTheShooterHitATouchingEnemy) {
    // The muzzle ends up at z 0.4 + 0.5 = 0.9, and the enemy reaches from about 0.4 to 1.2, so a
    // ray from the muzzle starts inside it. Traced from 0.9 m further back, the ray starts at z 0,
    // inside the shooter's capsule, and enters the enemy from the front.
    for (float behind : {0.0f, 0.9f}) {
        SCOPED_TRACE(testing::Message() << "traced from " << behind << " m behind the muzzle");
        GameObject& shooter = scene().create({.name = "shooter", .tag = "Player"});
        shooter.addComponent<CapsuleCollider>(
            CapsuleColliderDef{.center = {0, 1, 0}, .radius = 0.4f, .height = 1.8f});
        GameObject& rifle = scene().create(
            {.name = "rifle", .parent = &shooter, .localPosition = {0.1f, 1.3f, 0.4f}});
        GameObject& muzzle =
            scene().create({.name = "muzzle", .parent = &rifle, .localPosition = {0, 0, 0.5f}});
        auto& weapon = rifle.addComponent<WeaponController>();
        weapon.weapons = {{.damage = 25, .fireRate = 6, .range = 60}};
        weapon.muzzle = muzzle;
        weapon.traceFromBehind = behind;
        // The centres are 0.8 apart and both radii are 0.4, so the two capsules just touch.
        GameObject& enemy =
            scene().create({.name = "enemy", .tag = "Enemy", .localPosition = {0, 0, 0.8f}});
        enemy.addComponent<CapsuleCollider>(
            CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.4f, .height = 1.6f});
        Health& health = enemy.addComponent<Health>();
        frames(2);
        // fire() returns true in both runs, even in the one that misses: it tells that a shot
        // left, not that it struck. The health tells them apart, 100 - 25 = 75 for the hit.
        ASSERT_TRUE(weapon.fire());
        EXPECT_EQ(health.current(), behind > 0.0f ? 75.0f : 100.0f);
        destroy(shooter);
        destroy(enemy);
        frames(1);
    }
}

// --- The third-person camera rig.

class CameraRigTest : public CombatTest {
protected:
    // The view is a child of the rig, so rig_ has to be declared before view_: members are
    // initialized in the order of their declaration. A follow sharpness of 0 puts the rig at the
    // player within one frame and a pitch of 0 keeps it level, so the tests can expect exact
    // positions.
    CameraRigTest()
        : player_(scene().create("myPlayer")),
          rig_(scene().create("cameraRig")),
          view_(scene().create({.name = "view", .tag = "MainCamera", .parent = &rig_})) {
        view_.addComponent<Camera>();
        auto& handler = rig_.addComponent<CameraHandler>();
        handler.target = &player_;
        handler.followSharpness = 0;
        auto& controller = rig_.addComponent<CameraController>();
        controller.pitch = 0;
        rig_.addComponent<CameraMonitor>().distance = 5;
    }
    GameObject& player_;
    GameObject& rig_;
    GameObject& view_;
};

// The rig sits 1.6 m above the player and the view 5 m behind it. A jump of 10 m is followed in
// full after one frame.
TEST_F(CameraRigTest, FollowsAndOrbitsThePlayer) {
    frames(1);
    expectNear(rig_.transform().position(), {0, 1.6f, 0});
    expectNear(view_.transform().position(), {0, 1.6f, -5});
    player_.transform().setPosition({10, 0, 0});
    frames(1);
    expectNear(view_.transform().position(), {10, 1.6f, -5});
    expectNear(view_.transform().forward(), {0, 0, 1});

    VirtualAxis turn("Camera X");
    VirtualInput::registerAxis(turn);
    turn.update(1.0f);
    // 45 frames of 2 degrees make 90. The extra frame with the axis back at 0 must add nothing to
    // the yaw. Behind a player at x 10 facing +x, the camera belongs at x 10 - 5 = 5.
    frames(45);  // 2 degrees a frame
    turn.update(0.0f);
    frames(1);
    EXPECT_NEAR(rig_.getComponent<CameraController>()->yaw, 90.0f, 1e-3f);
    expectNear(view_.transform().position(), {5, 1.6f, 0});  // behind the player, facing +x
    expectNear(view_.transform().forward(), {1, 0, 0});
}

// The wall is 0.5 thick and centred at z -3, so its near face is at -2.75, and the camera stops
// wallMargin short of that, at -2.55. The player's own capsule stands where the line to the camera
// begins and must not count as an obstacle.
TEST_F(CameraRigTest, ComesInFrontOfAWallBehindThePlayer) {
    GameObject& wall = scene().create({.name = "wall", .localPosition = {0, 1.6f, -3}});
    wall.addComponent<BoxCollider>(BoxColliderDef{.size = {4, 4, 0.5f}});
    player_.addComponent<CapsuleCollider>(CapsuleColliderDef{.center = {0, 1, 0}});
    frames(1);
    auto* monitor = rig_.getComponent<CameraMonitor>();
    EXPECT_NEAR(monitor->currentDistance(), 2.75f - monitor->wallMargin, 1e-3f);
    expectNear(view_.transform().position(), {0, 1.6f, -2.55f});
}

// Only the world pushes the camera: a soldier, a walker or a body that moves behind the player
// is seen past, and the camera keeps its distance.
TEST_F(CameraRigTest, WhatMovesOrFightsBehindThePlayerDoesNotPullTheCameraIn) {
    player_.addComponent<CapsuleCollider>(CapsuleColliderDef{.center = {0, 1, 0}});
    auto* monitor = rig_.getComponent<CameraMonitor>();
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*make)(GameObject&);
    };
    const Case cases[] = {
        {"an enemy soldier (health)", [](GameObject& g) { g.addComponent<Health>(); }},
        {"a walker (navigation agent)", [](GameObject& g) { g.addComponent<NavMeshAgent>(); }},
        {"a moving body",
         [](GameObject& g) { g.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& g = scene().create({.name = "passer", .localPosition = {0, 0, -2.5f}});
        // The capsule reaches from y 0.1 to 1.7 and so crosses the camera's line at 1.6. If it
        // counted as a wall, the distance would fall below 2.5.
        g.addComponent<CapsuleCollider>(
            CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.4f, .height = 1.6f});
        c.make(g);
        frames(2);
        EXPECT_NEAR(monitor->currentDistance(), 5.0f, 1e-3f);
        expectNear(view_.transform().position(), {0, 1.6f, -5});
        destroy(g);
        frames(1);
    }
    // A wall there does.
    GameObject& wall = scene().create({.name = "wall", .localPosition = {0, 1.6f, -2.5f}});
    // The counter-check: a plain collider in the same place, with its near face at z -2.25, does
    // bring the camera in. Without it the cases above would also pass if the camera ignored
    // everything.
    wall.addComponent<BoxCollider>(BoxColliderDef{.size = {4, 4, 0.5f}});
    frames(2);
    EXPECT_LT(monitor->currentDistance(), 2.5f);
}

// The first frame places the view, and the frame after the destroy calls lets the removal take
// effect before the player moves. The view then stays where it was last put, and the rig has no
// components left.
TEST_F(CameraRigTest, DestroyingTheThreeComponentsStopsTheFollow) {
    frames(1);
    destroy(*rig_.getComponent<CameraHandler>());
    destroy(*rig_.getComponent<CameraController>());
    destroy(*rig_.getComponent<CameraMonitor>());
    frames(1);
    player_.transform().setPosition({20, 0, 20});
    frames(5);
    expectNear(view_.transform().position(), {0, 1.6f, -5});
    EXPECT_TRUE(rig_.components().size() == 0);
}

}  // namespace
}  // namespace tw::test
