// The three control modes' objects: the gunner on foot ("myPlayer") with its camera rig, the
// driven boat with its automatic gunner and camera, and the first-person gunner's boat with
// its machine gun and camera. All start inactive; the controller activates the stored level's
// mode and places its main object at the mode's starting pose.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/audio/game_sounds.h"
#include "game/characters/figure_look.h"
#include "game/characters/ik_control.h"
#include "game/control/enable_boat_shoot.h"
#include "game/control/gun_aim.h"
#include "game/control/held_gun.h"
#include "game/control/my_player_look.h"
#include "game/control/sea_edge.h"
#include "game/control/shooter_animation.h"
#include "game/control/tank_mover.h"
#include "game/core/game_manager.h"
#include "game/core/gun_table.h"
#include "game/mission/game_controler.h"
#include "game/models/boats.h"
#include "game/models/guns.h"
#include "game/objectives/check_ground.h"
#include "game/scenes/effect_parts.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "game/sea/hull_ride.h"
#include "kits/minimap/mini_map.h"
#include "kits/path/path_follower.h"
#include "kits/shooter/camera_controller.h"
#include "kits/shooter/camera_handler.h"
#include "kits/shooter/camera_monitor.h"
#include "kits/shooter/health.h"
#include "kits/shooter/shooter_controller.h"
#include "kits/shooter/turret.h"
#include "kits/vehicle/boat_camera.h"
#include "kits/vehicle/boat_controller.h"
#include "kits/vehicle/buoyancy.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/damage_smoke.h"
#include "kits/weapons/weapon_controller.h"
#include "kits/weapons/weapon_launcher.h"

namespace tw::scenes {

namespace {

GameObject& cameraObject(Scene& s, const std::string& name, GameObject* parent, Vec3 at = {},
                         Vec3 euler = {}) {
    GameObject& g =
        object(s, name, {.parent = parent, .position = at, .euler = euler, .tag = "MainCamera"});
    g.addComponent<Camera>().fieldOfView = 60.0f;
    return g;
}

// What the gunner's figure plays, set by ShooterAnimation from what the player does: it stands,
// walks, runs, shoots standing, flinches when hit and lies down when it dies. The moving and
// shooting states follow their bools (at most one is true); a hit plays once and stands again.
std::shared_ptr<const AnimatorController> gunnerAnimations() {
    static const std::shared_ptr<const AnimatorController> made = [] {
        AnimatorControllerBuilder b;
        for (const char* flag : {"walk", "run", "shoot"})
            b.addBool(flag);
        b.addTrigger("hit");
        b.addTrigger("death");
        const AnimatorNode stand = b.addState({.name = "stand", .length = 1.0f, .loop = true});
        const AnimatorNode walk = b.addState({.name = "walk", .length = 0.9f, .loop = true});
        const AnimatorNode run = b.addState({.name = "run", .length = 0.6f, .loop = true});
        const AnimatorNode shoot = b.addState({.name = "shoot", .length = 0.5f, .loop = true});
        const AnimatorNode hit = b.addState({.name = "hit", .length = 0.4f});
        const AnimatorNode dead = b.addState({.name = "death", .length = 1.5f});
        b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
        b.addTransition(AnimatorNode::anyState(), hit).whenTrigger("hit");
        b.addTransition(hit, stand).exitTime(1.0f);
        const struct {
            AnimatorNode node;
            const char* flag;
        } moves[] = {{walk, "walk"}, {run, "run"}, {shoot, "shoot"}};
        // Straight from one to another when the flags change over, else back to standing.
        for (const auto& to : moves) {
            b.addTransition(stand, to.node).whenBool(to.flag, true);
            for (const auto& from : moves) {
                if (from.flag != to.flag)
                    b.addTransition(from.node, to.node).whenBool(to.flag, true);
            }
        }
        for (const auto& from : moves)
            b.addTransition(from.node, stand).whenBool(from.flag, false);
        return b.build();
    }();
    return made;
}

// The gunner on foot: a soldier with a rifle, moved by the joystick and firing while the
// fire button is held. Its chest aims at "myCube", a point ahead of it.
void onFootMode(MissionParts& parts) {
    Scene& s = *parts.scene;
    GameObject& gunner = object(s, "myPlayer", {.tag = "Player", .active = false});
    gunner.addComponent<CapsuleCollider>(
        CapsuleColliderDef{.center = {0, 1, 0}, .radius = 0.4f, .height = 1.8f});
    gunner.addComponent<Rigidbody>(RigidbodyDef{.mass = 70.0f, .constraints = kFreezeRotation});
    // A bright, round toy soldier with a cap: the player's side.
    buildFigure(gunner, {.body = Color{0.2f, 0.65f, 0.35f, 1.0f},
                         .legs = Color{0.25f, 0.35f, 0.6f, 1.0f},
                         .headgearColor = Color{0.3f, 0.75f, 1.0f, 1.0f},
                         .sash = Color{0.96f, 0.96f, 0.94f, 1.0f}});
    object(s, "myCube", {.parent = &gunner, .position = {0, 1.4f, 3}});
    // The rifle fires from where it is held up; what is drawn of it (with the hands' grips)
    // is carried lower between shots by the gunner's ShooterAnimation.
    GameObject& rifle = object(s, "rifle", {.parent = &gunner, .position = {0.1f, 1.3f, 0.4f}});
    // The gun chosen on the weapon selection: drawn as itself, and firing its own way (power,
    // rate, scatter and reach from the gun table).
    const int gun = GameManager::Instance().gunNum;
    // Drawn a size up from life, so that a child sees from behind which gun it is.
    GameObject& rifleModel =
        model(s, "rifleModel", models::heldGun(gun), {.parent = &rifle, .scale = Vec3{1.4f}});
    GameObject& muzzle = object(s, "rifleMuzzle", {.parent = &rifle, .position = {0, 0, 0.5f}});
    auto& weapon = rifle.addComponent<WeaponController>();
    weapon.weapons = {heldGunWeapon(gunInfo(gun))};
    weapon.muzzle = muzzle;
    // Traced from the gunner's middle, so a raider close enough to touch is hit too.
    weapon.traceFromBehind = 0.9f;
    weapon.fireSound = sound(s, "rifleSound", gameSound(GameSound::Shot), false, 0.6f);
    gunner.addComponent<CharacterHealth>().maximum = 100.0f;
    // The player's own controls, as every mode's, wait for play: keys pressed while the
    // story shows move nothing.
    holdUntilPlay(parts, gunner.addComponent<ShooterController>());
    // The gunner's figure: a humanoid rig whose hands the IK pass keeps on the rifle and whose
    // chest turns to "myCube".
    gunner.addComponent<Animator>(
        AnimatorDef{.controller = gunnerAnimations(), .buildHumanoidRig = true});
    auto& shows = gunner.addComponent<ShooterAnimation>();
    shows.rifleModel = rifleModel;
    // Held at the right side, where the camera behind the gunner sees which gun it is: at the
    // right shoulder while firing, carried muzzle down beside the body between shots.
    shows.firingOffset = {0.2f, 0.0f, 0.0f};
    shows.carriedOffset = {0.24f, -0.22f, -0.1f};
    shows.carriedYaw = 40.0f;
    auto& ik = gunner.addComponent<IKControl>();
    ik.player = gunner;
    ik.ikActive = true;
    ik.rotateSpine = true;
    ik.IKPoints.rightHand =
        object(s, "rifleGrip", {.parent = &rifleModel, .position = {0, -0.05f, -0.2f}});
    ik.IKPoints.leftHand =
        object(s, "rifleFore", {.parent = &rifleModel, .position = {0, -0.05f, 0.05f}});

    GameObject& rig = object(s, "shooterCameraRig", {.active = false});
    auto& handler = rig.addComponent<CameraHandler>();
    handler.target = gunner;
    // The view turns with the look stick only: a drag on the move stick or a tap on a button
    // must not swing it.
    auto& look = rig.addComponent<CameraController>();
    look.horizontalAxis = "Look X";
    look.verticalAxis = "Look Y";
    rig.addComponent<CameraMonitor>().distance = 6.0f;
    cameraObject(s, "shooterCamera", &rig, {0, 0, -6});

    parts.gunner = &gunner;
    parts.controller->playerShooter = {gunner, rig};
    parts.controller->gamePlayer = gunner;
    parts.controller->playerCam = rig;
}

// The driven boat: a hull riding the waves, steered by the drive buttons (or their keys), with
// a gunner on a turning mount that fires at enemies by itself. The throttle and the
// controller's boat tilt buttons tilt "armyBoat", which carries the hull's visible part.
void boatMode(MissionParts& parts) {
    Scene& s = *parts.scene;
    GameObject& ship = object(s, "playerBoat", {.tag = "Player", .active = false});
    ship.addComponent<BoxCollider>(BoxColliderDef{.center = {0, 0.5f, 0}, .size = {3, 1.5f, 8}});
    // Heavy, so that a sand bank holds it a while before it slides back off.
    ship.addComponent<Rigidbody>(RigidbodyDef{.mass = 6000.0f, .angularDrag = 2.0f});
    auto& floatBody = ship.addComponent<Buoyancy>();
    floatBody.seaLevel = kSeaLevel;
    floatBody.restHeight = 0.3f;
    auto& drive = holdUntilPlay(parts, ship.addComponent<BoatController>());
    ship.addComponent<DamageReceiver>().hitPoints = 200;
    ship.addComponent<DamageSmoke>().offset = {0, 2.0f, -1.5f};
    leavesWake(ship, -4.0f, 4.0f, 1.4f);
    // The open sea ends softly a good way beyond everything the boat levels hold (from the
    // start south of the islands to the fort in the north): there the boat is turned back.
    auto& edge = ship.addComponent<SeaEdge>();
    edge.centre = kSeaEdgeCentre;
    edge.radius = kSeaEdgeRadius;
    edge.turnResponse = drive.turnResponse;
    // The body floats on calm water; the hull rides the waves on a float of its own.
    GameObject& floating = object(s, "armyBoatFloat", {.parent = &ship});
    ship.addComponent<HullRide>().floatingPart = floating;
    // The bow tilt: the throttle and the "Bow up" button turn "armyBoat" to 8 degrees about
    // its own x, the brake and "Bow down" back to 0, and the hull under the upright body
    // tilts with it. A turn about +x tips an object's forward down, so "armyBoat" faces the
    // stern (the hull on it faces the bow again): the turn that tips its forward down lifts
    // the bow.
    GameObject& tilt = object(
        s, "armyBoat", {.parent = &floating, .position = {0, 0.5f, 0}, .euler = {0, 180, 0}});
    GameObject& hull =
        model(s, "armyBoatHull", models::playerBoatHull(), {.parent = &tilt, .euler = {0, 180, 0}});
    drive.tiltTarget = tilt;
    // The hull's model has the cabin on it; the cabin's place holds the flag's pole.
    GameObject& cabin = object(s, "boatCabin", {.parent = &hull, .position = {0, 1.3f, -1}});
    GameObject& pole = shape(s, "boatFlagPole", Mesh::cylinder(0.05f, 2.0f), palette::kMetal,
                             {.parent = &cabin, .position = {0.8f, 1.6f, -1.0f}});
    flag(parts, pole, "boatFlag", {0.05f, 0.6f, 0}, friendFlag(), {1.2f, 0.75f});
    GameObject& rest = object(s, "boatGunRest", {.parent = &hull, .position = {0, 1.2f, 2.5f}});
    GameObject& mount = object(s, "boatGunMount", {.parent = &hull, .position = {0, 1.2f, 2.5f}});
    model(s, "boatGun", models::playerBoatGun(), {.parent = &mount});
    GameObject& muzzle =
        object(s, "boatGunMuzzle", {.parent = &mount, .position = {0, 0.2f, 1.7f}});
    auto& weapons = mount.addComponent<WeaponController>();
    weapons.weapons = {
        WeaponDef{.name = "boatGun", .damage = 10.0f, .fireRate = 4.0f, .range = 70.0f},
        WeaponDef{.name = "boatGunBurst",
                  .damage = 6.0f,
                  .fireRate = 8.0f,
                  .spreadDegrees = 3.0f,
                  .range = 60.0f}};
    weapons.muzzle = muzzle;
    weapons.fireSound = sound(s, "boatGunSound", gameSound(GameSound::Shot), false, 0.5f);
    auto& gunner = holdUntilPlay(parts, mount.addComponent<myPlayerLook>());
    gunner.Distance = 60.0f;
    gunner.defaultPos = rest;
    // The zone in which an enemy lets the gunner shoot.
    GameObject& zone = object(s, "boatEnemyZone", {.parent = &ship});
    zone.addComponent<SphereCollider>(SphereColliderDef{.radius = 50.0f, .isTrigger = true});
    zone.addComponent<enableBoatShoot>();
    // What the whirlpool and the sand banks feel of the boat.
    object(s, "boatWaterDetect", {.parent = &ship, .tag = "waterDetect"})
        .addComponent<SphereCollider>(SphereColliderDef{.center = {0, 0.3f, 0}, .radius = 0.6f});
    ship.addComponent<checkGround>();

    GameObject& cam = cameraObject(s, "boatCamera", nullptr);
    cam.setActive(false);
    cam.addComponent<BoatCamera>().target = ship;

    parts.ship = &ship;
    parts.controller->playerShip = {ship, cam};
    parts.controller->armyBoat = tilt;
}

// Wider than the first-person rings' legs can hold: every corner takes half of each leg.
constexpr float kGunBoatCornerRadius = 200.0f;

// The first-person gunner's boat: it follows the level's path round its targets; the machine
// gun on it fires where the camera looks, its crosshair shown while play runs.
void firstPersonMode(MissionParts& parts) {
    Scene& s = *parts.scene;
    GameObject& boat = object(s, "gunBoat", {.tag = "Player", .active = false});
    // The ride round the targets begins with play, as the enemies' patrols do.
    auto& follower = holdUntilPlay(parts, boat.addComponent<PathFollower>());
    follower.speed = 4.0f;
    follower.endOfPath = PathFollower::EndOfPath::Loop;
    // The gunner's view turns with the boat: it sweeps round its ring as one smooth circle
    // (the legs hold each corner's radius to what fits, here the ring's inscribed circle, a
    // metre or so inside the waypoints) instead of swinging round at every waypoint.
    follower.cornerRadius = kGunBoatCornerRadius;
    leavesWake(boat, -5.0f, 5.0f, 1.8f);
    model(s, "gunBoatHull", models::gunBoatHull(), {.parent = &boat, .position = {0, 0.5f, 0}});
    GameObject& gun = object(s, "machineGun", {.parent = &boat, .position = {0, 2.5f, 2}});
    gun.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 2}});
    gun.addComponent<DamageReceiver>().hitPoints = 150;
    gun.setTag("Player");
    model(s, "machineGunBarrel", models::machineGun(), {.parent = &gun});
    GameObject& muzzle = object(s, "machineGunMuzzle", {.parent = &gun, .position = {0, 0, 2}});
    auto& launcher = gun.addComponent<WeaponLauncher>();
    // Its flash small: the camera looks along the barrel from just behind it.
    launcher.weapon = WeaponDef{.name = "machineGun",
                                .damage = 20.0f,
                                .fireRate = 10.0f,
                                .range = 150.0f,
                                .muzzleFlashScale = 0.35f};
    launcher.muzzle = muzzle;
    // The fire control fires the weapon controller below the gun; the launcher carries the
    // crosshair.
    auto& fire = object(s, "machineGunWeapon", {.parent = &gun}).addComponent<WeaponController>();
    fire.weapons = {launcher.weapon};
    fire.muzzle = muzzle;
    fire.fireSound = sound(s, "machineGunSound", gameSound(GameSound::Shot), false, 0.5f);
    // The fire control's hits mark the launcher's crosshair.
    fire.onShot = [marks = Ref<WeaponLauncher>(launcher)](const ShotResult& shot) {
        if (WeaponLauncher* l = marks.get()) l->markIfHit(shot);
    };
    holdUntilPlay(parts, gun.addComponent<TankMover>());
    gun.addComponent<GunAim>();
    cameraObject(s, "gunCamera", &gun, {0, 0.6f, -1.2f});
    // Two trims of the boat, one per gun set; the controller shows the first.
    for (int set = 1; set <= 2; ++set) {
        GameObject& trim = model(s, "gunBoatTrim" + std::to_string(set), models::gunBoatTrim(set),
                                 {.parent = &boat, .position = {0, 1.3f, 0}, .active = false});
        (set == 1 ? parts.controller->fboat1Parts : parts.controller->fboat2Parts)
            .emplace_back(trim);
    }

    parts.autoBoat = &boat;
    parts.controller->firstPersonShooter = {boat};
}

}  // namespace

void missionModes(MissionParts& parts) {
    onFootMode(parts);
    boatMode(parts);
    firstPersonMode(parts);
}

}  // namespace tw::scenes
