#include "game/scenes/actors.h"

#include <span>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "game/characters/character_animations.h"
#include "game/characters/enemy_ai.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/characters/figure_look.h"
#include "game/characters/gait_animation.h"
#include "game/control/boat_phy.h"
#include "game/control/circle_draw.h"
#include "game/effects/glow_pulse.h"
#include "game/hud/billboard_bar.h"
#include "game/hud/enemy_health_bar.h"
#include "game/models/aircraft.h"
#include "game/models/boats.h"
#include "game/models/props.h"
#include "game/models/vehicles.h"
#include "game/objectives/count_points.h"
#include "game/objectives/destroy_self.h"
#include "game/scenes/effect_parts.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "game/sea/voxel_buoyancy.h"
#include "kits/minimap/mini_map.h"
#include "kits/motion/move_and_rotate.h"
#include "kits/path/path_container.h"
#include "kits/path/path_follower.h"
#include "kits/shooter/health.h"
#include "kits/shooter/turret.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/tank.h"

namespace tw::scenes {

namespace {

// An enemy soldier: red with dark trim, square-bodied, a faceted helmet and a rifle, so it
// reads as an enemy by its shape and darkness as well as its colour.
FigureLook enemyFigure() {
    return {.body = Color{0.78f, 0.18f, 0.11f, 1.0f},
            .legs = Color{0.22f, 0.2f, 0.2f, 1.0f},
            .headgearColor = palette::kMetal,
            .headgear = Headgear::Helmet,
            .squareBody = true,
            .carriesGun = true,
            .sash = Color{0.2f, 0.18f, 0.18f, 1.0f}};
}

// The knifeman: the other side, but nothing like its riflemen: a dark outfit with an orange
// sash, a red bandana instead of a helmet, and a knife instead of a rifle.
FigureLook knifemanFigure() {
    return {.body = Color{0.2f, 0.2f, 0.24f, 1.0f},
            .legs = Color{0.12f, 0.12f, 0.14f, 1.0f},
            .headgearColor = Color{0.9f, 0.16f, 0.12f, 1.0f},
            .headgear = Headgear::Bandana,
            .squareBody = true,
            .carriesKnife = true,
            .sash = Color{0.98f, 0.52f, 0.12f, 1.0f}};
}

// Parented to the owner, so the icon moves with it, 8 units above its origin.
void mapIcon(Scene& s, GameObject& owner) {
    object(s, owner.name() + "Icon", {.parent = &owner, .position = {0, 8, 0}})
        .addComponent<MapIcon>();
}

// Returns the turret with its fire switch on, so callers can adjust it: troop() turns the switch
// off, and tank() hangs a barrel on the mount.
Turret& gun(Scene& s, GameObject& owner, Vec3 at, const EnemyArms& arms) {
    GameObject& mount = object(s, owner.name() + "Gun", {.parent = &owner, .position = at});
    auto& t = mount.addComponent<Turret>();
    t.range = arms.range;
    // The weapon reaches 10 units beyond the turret's own range, so a target at the very edge can
    // still be hit: a range of 40 gives shots of 50.
    t.weapon = WeaponDef{.name = owner.name() + "Gun",
                         .damage = arms.damage,
                         .fireRate = arms.fireRate,
                         .spreadDegrees = arms.spreadDegrees,
                         .range = arms.range + 10.0f};
    t.fireSwitch = true;
    return t;
}

// A bar over the body, turned to the main camera: a dark back with a red fill in front of it
// that shortens towards its left end as the enemy loses health.
void healthBar(Scene& s, GameObject& owner, float height) {
    constexpr Vec3 kSize{1.2f, 0.15f, 0.02f};
    GameObject& bar =
        shape(s, owner.name() + "HealthBar", Mesh::box(kSize + Vec3{0.08f, 0.08f, 0.0f}),
              Color{0.12f, 0.1f, 0.1f, 1.0f}, {.parent = &owner, .position = {0, height, 0}});
    bar.addComponent<BillboardBar>();
    // In front of the back as the camera sees it (the bar looks along the camera's forward).
    GameObject& fill =
        shape(s, owner.name() + "HealthFill", Mesh::box(kSize), Color{0.9f, 0.1f, 0.1f, 1.0f},
              {.parent = &bar, .position = {0, 0, -0.02f}});
    auto& shows = bar.addComponent<enemyHealthBar>();
    shows.fill = fill;
    shows.fillLength = kSize.x;
}

// Switched on by the combat rules when the enemy dies, so the body vanishes.
// An enemy that patrols: its root starts at the patrol's first point, facing the first leg.
GameObject& patroller(Scene& s, GameObject& parent, const std::string& name,
                      PathContainer& patrol) {
    GameObject& root = object(s, name, {.parent = &parent, .tag = "Enemy"});
    const auto points = patrol.worldPoints();
    if (!points.empty()) root.transform().setPosition(points.front());
    if (points.size() >= 2 && points[1] != points[0])
        root.transform().setRotation(lookRotation(points[1] - points[0]));
    return root;
}

// A patroller turns onto each new leg at this rate. Its body is kinematic and solid: turned at
// once at a corner, a seven-metre hull would sweep metres into whatever lies beside it in one
// step, and the physics would throw a boat there out at many times its top speed.
constexpr float kPatrolTurnDegreesPerSecond = 60.0f;

// Moves `root` round and round `patrol` at `speed` metres per second.
PathFollower& followPatrol(GameObject& root, PathContainer& patrol, float speed) {
    auto& follow = root.addComponent<PathFollower>();
    follow.path = patrol;
    follow.speed = speed;
    follow.endOfPath = PathFollower::EndOfPath::Loop;
    follow.turnDegreesPerSecond = kPatrolTurnDegreesPerSecond;
    return follow;
}

// Added switched off; the body stays until other code enables the component.
void vanishAfterDeath(GameObject& owner, float seconds) {
    auto& vanish = owner.addComponent<destroySelf>();
    vanish.waitingTimeToHide = seconds;
    vanish.setEnabled(false);
}

}  // namespace

GameObject& troop(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                  bool brain, const EnemyArms& arms) {
    Scene& s = *parts.scene;
    GameObject& root =
        object(s, name, {.parent = &parent, .position = at, .euler = {0, 180, 0}, .tag = "Enemy"});
    root.addComponent<CapsuleCollider>(
        CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.4f, .height = 1.6f});
    buildFigure(root, brain ? enemyFigure() : knifemanFigure());
    GameObject& head =
        object(s, name + "Head", {.parent = &root, .position = {0, 1.85f, 0}, .tag = "head"});
    head.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.25f});
    auto& health = root.addComponent<Health>();
    health.maximum = static_cast<float>(arms.hitPoints);
    puffsWhenOut(root, health);
    root.addComponent<Animator>(soldierAnimations());
    root.addComponent<GaitAnimation>();  // strides made for the brain's 1.5 and 3 m/s
    root.addComponent<NavMeshAgent>(NavMeshAgentDef{.speed = 2.5f, .radius = 0.4f, .height = 1.8f});
    if (brain) {
        gun(s, root, {0.3f, 1.3f, 0.3f}, arms).fireSwitch = false;
        root.addComponent<enemyShootingAI>().maxFollowDistance = 45.0f;
    }
    root.addComponent<enemyAI>();
    vanishAfterDeath(root, 3.0f);
    healthBar(s, root, 2.4f);
    mapIcon(s, root);
    return root;
}

GameObject& enemyBoat(MissionParts& parts, GameObject& parent, const std::string& name,
                      PathContainer& patrol, float speed, const EnemyArms& arms) {
    Scene& s = *parts.scene;
    GameObject& root = patroller(s, parent, name, patrol);
    root.addComponent<BoxCollider>(BoxColliderDef{.center = {0, 0.6f, 0}, .size = {3, 1.6f, 7}});
    root.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    // The path moves the boat; its float rides the waves, and the hull bobs on the float.
    GameObject& floating = object(s, name + "Float", {.parent = &root});
    GameObject& hull = model(s, name + "Hull", models::patrolBoatHull(),
                             {.parent = &floating, .position = {0, 0.5f, 0}});
    hull.addComponent<boatPhy>().amplitude = 0.3f;
    GameObject& mast = model(s, name + "Mast", models::patrolBoatMast(),
                             {.parent = &hull, .position = {0, 2.5f, -1.5f}});
    flag(parts, mast, name + "Flag", {0.1f, 1.9f, 0}, enemyFlag());
    auto& floats = root.addComponent<VoxelBuoyancy>();
    floats.size = {3, 1.4f, 7};
    floats.floatingPart = floating;
    auto& receiver = root.addComponent<DamageReceiver>();
    receiver.hitPoints = arms.hitPoints;
    receiver.onDeath = [](HitPoints&) {
        playSound("explosionSound");
        playSound("splashSound");
    };
    wreckable(s, root, receiver,
              {.scale = 1.2f, .trim = palette::kEnemy, .burstAt = {0, 1.2f, 0},
               .smokeAt = {0, 2.0f, -1.5f}});
    leavesWake(root, -3.5f, 3.5f, 1.3f);
    healthBar(s, root, 3.0f);
    holdUntilPlay(parts, followPatrol(root, patrol, speed));
    holdUntilPlay(parts, gun(s, root, {0, 1.8f, 2.0f}, arms));
    mapIcon(s, root);
    return root;
}

GameObject& helicopter(MissionParts& parts, GameObject& parent, const std::string& name,
                       PathContainer& patrol, float speed, const EnemyArms& arms) {
    Scene& s = *parts.scene;
    GameObject& root = patroller(s, parent, name, patrol);
    root.addComponent<BoxCollider>(BoxColliderDef{.size = {2.5f, 2.5f, 8}});
    root.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = true});
    model(s, name + "Body", models::helicopterBody(), {.parent = &root});
    GameObject& rotor = model(s, name + "Rotor", models::helicopterRotor(),
                              {.parent = &root, .position = {0, 1.5f, 0}});
    rotor.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, 720, 0};
    auto& receiver = root.addComponent<DamageReceiver>();
    receiver.hitPoints = arms.hitPoints;
    receiver.onDeath = [](HitPoints&) { playSound("explosionSound"); };
    wreckable(s, root, receiver,
              {.scale = 1.1f, .trim = palette::kEnemy, .burstAt = {0, 0, 0},
               .smokeAt = {0, 0.6f, -2.0f}});
    healthBar(s, root, 2.5f);
    holdUntilPlay(parts, followPatrol(root, patrol, speed));
    holdUntilPlay(parts, gun(s, root, {0, -1.3f, 2.5f}, arms));
    mapIcon(s, root);
    return root;
}

GameObject& tank(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                 const EnemyArms& arms) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .position = at, .tag = "Enemy"});
    root.addComponent<BoxCollider>(BoxColliderDef{.center = {0, 1, 0}, .size = {4, 2, 6}});
    model(s, name + "Body", models::tankBody(), {.parent = &root, .position = {0, 0.8f, 0}});
    auto& hull = root.addComponent<Tank>();
    hull.hitPoints = arms.hitPoints;
    hull.onDeath = [](HitPoints&) { playSound("explosionSound"); };
    wreckable(s, root, hull,
              {.scale = 1.4f, .trim = Color{0.35f, 0.4f, 0.2f, 1.0f}, .burstAt = {0, 1.5f, 0},
               .smokeAt = {0, 2.2f, -1.0f}});
    healthBar(s, root, 3.5f);
    // The turret and its gun turn with the mount; the model is held where the barrel was.
    Turret& turret = holdUntilPlay(parts, gun(s, root, {0, 2.0f, 0}, arms));
    model(s, name + "Barrel", models::tankTurret(),
          {.parent = &turret.gameObject(), .position = {0, 0, 1.5f}});
    mapIcon(s, root);
    return root;
}

GameObject& checkpoint(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                       Vec3 size) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .position = at});
    root.setLayer(kCourseLayer);
    root.addComponent<BoxCollider>(
        BoxColliderDef{.center = {0, size.y / 2, 0}, .size = size, .isTrigger = true});
    for (int side = -1; side <= 1; side += 2) {
        model(
            s, name + (side < 0 ? "PostL" : "PostR"), models::gatePost(size.y),
            {.parent = &root, .position = {size.x / 2 * static_cast<float>(side), size.y / 2, 0}});
    }
    model(s, name + "Banner", models::gateBanner(size.x, true),
          {.parent = &root, .position = {0, size.y - 0.9f, 0}});
    root.addComponent<GlowPulse>();  // the posts glow so a child sees where to go
    return root;
}

GameObject& course(MissionParts& parts, GameObject& parent, const std::string& name,
                   std::span<const Vec3> gates, Vec3 gateSize, float postsApart) {
    Scene& s = *parts.scene;
    const float postX = (postsApart > 0.0f ? postsApart : gateSize.x) / 2;
    GameObject& group = object(s, name, {.parent = &parent});
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const std::string n = name + "Checkpoint" + std::to_string(i + 1);
        GameObject& point =
            object(s, n, {.parent = &group, .position = gates[i], .active = i == 0});
        point.setLayer(kCourseLayer);
        // The marker (first child) stays behind, a ring on the water, once the gate is passed.
        GameObject& ring =
            object(s, n + "Ring", {.parent = &point, .position = {0, 0.2f, 0}, .active = false});
        auto& line = ring.addComponent<LineRenderer>();
        line.color = palette::kMarker;
        auto& circle = ring.addComponent<circleDraw>();
        circle.xradius = gateSize.x / 2;
        circle.yradius = gateSize.x / 2;
        point.addComponent<BoxCollider>(
            BoxColliderDef{.center = {0, gateSize.y / 2, 0}, .size = gateSize, .isTrigger = true});
        point.addComponent<countPoints>();
        for (int side = -1; side <= 1; side += 2) {
            model(s, n + (side < 0 ? "PostL" : "PostR"), models::gatePost(gateSize.y),
                  {.parent = &point,
                   .position = {postX * static_cast<float>(side), gateSize.y / 2, 0}});
        }
        model(s, n + "Banner", models::gateBanner(2.0f * postX, false),
              {.parent = &point, .position = {0, gateSize.y - 0.9f, 0}});
        point.addComponent<GlowPulse>();  // the gate on show glows, so a child sees where to go
    }
    return group;
}

}  // namespace tw::scenes
