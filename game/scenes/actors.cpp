#include "game/scenes/actors.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "game/effects/glow_pulse.h"
#include "game/effects/voxel_buoyancy.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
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

// The states and parameters the combat rules and the enemy brains drive: "hit" and "death"
// triggers, "run" and "idle" for walking and standing.
std::shared_ptr<const AnimatorController> soldierAnimations() {
    static const std::shared_ptr<const AnimatorController> made = [] {
        AnimatorControllerBuilder b;
        b.addTrigger("hit");
        b.addTrigger("death");
        b.addBool("run");
        b.addInteger("idle");
        AnimatorNode idle = b.addState({.name = "idle", .length = 2.0f, .loop = true});
        AnimatorNode run = b.addState({.name = "run", .length = 0.8f, .loop = true});
        AnimatorNode hit = b.addState({.name = "hit", .length = 0.4f});
        AnimatorNode dead = b.addState({.name = "death", .length = 1.5f});
        b.addTransition(idle, run).whenBool("run", true);
        b.addTransition(run, idle).whenBool("run", false);
        b.addTransition(AnimatorNode::anyState(), hit).whenTrigger("hit");
        b.addTransition(hit, idle).exitTime(1.0f);
        b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
        return b.build();
    }();
    return made;
}

void mapIcon(Scene& s, GameObject& owner) {
    object(s, owner.name() + "Icon", {.parent = &owner, .position = {0, 8, 0}})
        .addComponent<MapIcon>();
}

Turret& gun(Scene& s, GameObject& owner, Vec3 at, float range, float damage, float rate) {
    GameObject& mount = object(s, owner.name() + "Gun", {.parent = &owner, .position = at});
    auto& t = mount.addComponent<Turret>();
    t.range = range;
    t.weapon = WeaponDef{.name = owner.name() + "Gun",
                         .damage = damage,
                         .fireRate = rate,
                         .spreadDegrees = 4.0f,
                         .range = range + 10.0f};
    t.fireSwitch = true;
    return t;
}

}  // namespace

GameObject& troop(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at) {
    Scene& s = *parts.scene;
    GameObject& root =
        object(s, name, {.parent = &parent, .position = at, .euler = {0, 180, 0}, .tag = "Enemy"});
    root.addComponent<CapsuleCollider>(
        CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.4f, .height = 1.6f});
    shape(s, name + "Body", Mesh::capsule(0.4f, 1.6f), palette::kEnemy,
          {.parent = &root, .position = {0, 0.9f, 0}});
    GameObject& head =
        object(s, name + "Head", {.parent = &root, .position = {0, 1.85f, 0}, .tag = "head"});
    head.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.25f});
    shape(s, name + "Helmet", Mesh::sphere(0.25f), palette::kMetal, {.parent = &head});
    root.addComponent<Health>().maximum = 50.0f;
    root.addComponent<Animator>(soldierAnimations());
    root.addComponent<NavMeshAgent>(NavMeshAgentDef{.speed = 2.5f, .radius = 0.4f, .height = 1.8f});
    gun(s, root, {0.3f, 1.3f, 0.3f}, 25.0f, 4.0f, 1.0f);
    mapIcon(s, root);
    return root;
}

GameObject& enemyBoat(MissionParts& parts, GameObject& parent, const std::string& name,
                      PathContainer& patrol, float speed) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .tag = "Enemy"});
    const auto points = patrol.worldPoints();
    if (!points.empty()) root.transform().setPosition(points.front());
    root.addComponent<BoxCollider>(BoxColliderDef{.center = {0, 0.6f, 0}, .size = {3, 1.6f, 7}});
    root.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    GameObject& hull = shape(s, name + "Hull", Mesh::box({3, 1.4f, 7}), palette::kEnemy,
                             {.parent = &root, .position = {0, 0.5f, 0}});
    shape(s, name + "Mast", Mesh::cylinder(0.1f, 5.0f), palette::kMetal,
          {.parent = &hull, .position = {0, 2.5f, -1.5f}});
    // The path moves the boat; its hull rides the waves.
    auto& floats = root.addComponent<VoxelBuoyancy>();
    floats.size = {3, 1.4f, 7};
    floats.floatingPart = hull;
    auto& receiver = root.addComponent<DamageReceiver>();
    receiver.hitPoints = 60;
    receiver.onDeath = [](HitPoints&) {
        playSound("explosionSound");
        playSound("splashSound");
    };
    auto& follow = root.addComponent<PathFollower>();
    follow.path = patrol;
    follow.speed = speed;
    follow.endOfPath = PathFollower::EndOfPath::Loop;
    gun(s, root, {0, 1.8f, 2.0f}, 35.0f, 3.0f, 1.5f);
    mapIcon(s, root);
    return root;
}

GameObject& helicopter(MissionParts& parts, GameObject& parent, const std::string& name,
                       PathContainer& patrol, float speed) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .tag = "Enemy"});
    const auto points = patrol.worldPoints();
    if (!points.empty()) root.transform().setPosition(points.front());
    root.addComponent<BoxCollider>(BoxColliderDef{.size = {2.5f, 2.5f, 8}});
    root.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = true});
    shape(s, name + "Body", Mesh::capsule(1.2f, 7.0f), palette::kEnemy,
          {.parent = &root, .euler = {90, 0, 0}});
    GameObject& rotor = shape(s, name + "Rotor", Mesh::box({9, 0.1f, 0.4f}), palette::kMetal,
                              {.parent = &root, .position = {0, 1.5f, 0}});
    rotor.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, 720, 0};
    auto& receiver = root.addComponent<DamageReceiver>();
    receiver.hitPoints = 80;
    receiver.onDeath = [](HitPoints&) { playSound("explosionSound"); };
    auto& follow = root.addComponent<PathFollower>();
    follow.path = patrol;
    follow.speed = speed;
    follow.endOfPath = PathFollower::EndOfPath::Loop;
    gun(s, root, {0, -1.3f, 2.5f}, 45.0f, 3.0f, 1.0f);
    mapIcon(s, root);
    return root;
}

GameObject& tank(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .position = at, .tag = "Enemy"});
    root.addComponent<BoxCollider>(BoxColliderDef{.center = {0, 1, 0}, .size = {4, 2, 6}});
    shape(s, name + "Body", Mesh::box({4, 1.6f, 6}), Color{0.35f, 0.4f, 0.2f, 1.0f},
          {.parent = &root, .position = {0, 0.8f, 0}});
    auto& hull = root.addComponent<Tank>();
    hull.hitPoints = 100;
    hull.onDeath = [](HitPoints&) { playSound("explosionSound"); };
    Turret& turret = gun(s, root, {0, 2.0f, 0}, 60.0f, 6.0f, 0.5f);
    shape(s, name + "Barrel", Mesh::cylinder(0.15f, 3.0f), Color{0.3f, 0.35f, 0.2f, 1.0f},
          {.parent = &turret.gameObject(), .position = {0, 0, 1.5f}, .euler = {90, 0, 0}});
    mapIcon(s, root);
    return root;
}

GameObject& checkpoint(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                       Vec3 size) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .position = at});
    root.addComponent<BoxCollider>(
        BoxColliderDef{.center = {0, size.y / 2, 0}, .size = size, .isTrigger = true});
    for (int side = -1; side <= 1; side += 2) {
        shape(
            s, name + (side < 0 ? "PostL" : "PostR"), Mesh::cylinder(0.3f, size.y),
            palette::kMarker,
            {.parent = &root, .position = {size.x / 2 * static_cast<float>(side), size.y / 2, 0}});
    }
    root.addComponent<GlowPulse>();  // the posts glow so a child sees where to go
    return root;
}

}  // namespace tw::scenes
