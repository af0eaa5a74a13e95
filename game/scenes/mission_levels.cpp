// The eight level roots under "levelsParent", in level order, each holding what its mission
// needs, and the opening animation of level 1. One small builder per level.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/ui/text.h"
#include "game/characters/character_animations.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/characters/figure_look.h"
#include "game/characters/gait_animation.h"
#include "game/characters/next_enemy.h"
#include "game/characters/prisoner_patroling.h"
#include "game/characters/public_detect.h"
#include "game/characters/run_ai.h"
#include "game/characters/threat_bar_handler.h"
#include "game/control/ball_control_script.h"
#include "game/control/boat_phy.h"
#include "game/control/calibration_input.h"
#include "game/control/emission_handler.h"
#include "game/control/follow_ball_pos.h"
#include "game/control/kin_false.h"
#include "game/control/loop_rotate.h"
#include "game/control/make_child.h"
#include "game/control/move_tween.h"
#include "game/control/my_ball_script.h"
#include "game/control/rot_roller_tyres.h"
#include "game/control/set_object_pos.h"
#include "game/control/swipe.h"
#include "game/control/swipe_up_tutorial.h"
#include "game/control/tween_rotate_handler.h"
#include "game/core/level_table.h"
#include "game/effects/gull_flock.h"
#include "game/mission/game_controler.h"
#include "game/objectives/destroy_self.h"
#include "game/objectives/final_point.h"
#include "game/objectives/player_death.h"
#include "game/objectives/player_detect.h"
#include "game/objectives/prison_escape_checker.h"
#include "game/objectives/tag_scrript.h"
#include "game/objectives/target_handler.h"
#include "game/objectives/water_game_over.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_player.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "kits/fx/water_splash.h"
#include "kits/motion/move_and_rotate.h"
#include "kits/path/path_container.h"
#include "kits/vehicle/boat_camera.h"

namespace tw::scenes {

namespace {

std::string numbered(const std::string& stem, int n) {
    return stem + std::to_string(n);
}

// The finish object of a level (levelFinalPoints, index level - 1): a gate that a course's
// last checkpoint brings out, hidden until then.
GameObject& finish(MissionParts& parts, GameObject& root, int level, Vec3 at) {
    GameObject& g = checkpoint(parts, root, numbered("finish", level), at, {14, 8, 3});
    g.addComponent<finalPoint>();
    g.setActive(false);
    parts.controller->levelFinalPoints.emplace_back(g);
    return g;
}

// Gulls over an open-sea level, low enough to weave round the boats' masts (`masts` are the
// boats, each with its mast on board).
void seaGulls(MissionParts& parts, GameObject& root, Vec3 centre,
              const std::vector<GameObject*>& masts) {
    GameObject& g = object(*parts.scene, "seaGulls", {.parent = &root, .position = centre});
    auto& gulls = g.addComponent<GullFlock>();
    gulls.flight.count = 24;
    gulls.flight.center = {0.0f, 9.0f, 0.0f};
    gulls.flight.halfExtent = {60.0f, 3.0f, 80.0f};
    gulls.mastHeight = 8.0f;
    for (GameObject* m : masts)
        gulls.masts.emplace_back(m);
}

// Crates adrift round `centre`, for the boat levels (off to the side of the start, so they
// are met by those who wander, not in the way of a boat going straight ahead).
void driftingCrates(MissionParts& parts, GameObject& root, Vec3 centre, int count) {
    for (int i = 0; i < count; ++i) {
        const float a = 2.4f * static_cast<float>(i);
        floatingCrate(parts, root, numbered("driftCrate", i + 1),
                      centre + Vec3{12.0f * std::cos(a) + 4.0f * static_cast<float>(i), 0.5f,
                                    12.0f * std::sin(a)});
    }
}

// Chains enemies: each of `first` brings out the matching one of `then` when it goes.
void chain(GameObject& first, GameObject& then) {
    then.setActive(false);
    first.addComponent<nextEnemy>().nextObject = then;
}

// A light that blinks by its material's glow.
GameObject& blinkingLight(MissionParts& parts, GameObject& parent, const std::string& name,
                          Vec3 at) {
    GameObject& g = shape(*parts.scene, name, Mesh::sphere(0.35f), Color{1, 0.2f, 0.1f, 1},
                          {.parent = &parent, .position = at});
    g.addComponent<emissionHandler>();
    return g;
}

// A sea the on-foot player can fall into: a solid surface tagged "water" (on the water layer,
// which the navigation mesh leaves out) and the trigger just above it that ends the mission.
void seaAround(MissionParts& parts, GameObject& root, Vec3 centre) {
    Scene& s = *parts.scene;
    GameObject& surface = object(
        s, "seaSurface", {.parent = &root, .position = centre + Vec3{0, -0.5f, 0}, .tag = "water"});
    surface.setLayer(kWaterLayer);
    auto& solid = surface.addComponent<BoxCollider>(BoxColliderDef{.size = {300, 1, 300}});
    GameObject& splash = shape(s, "waterSplash", Mesh::sphere(1.5f), Color{0.8f, 0.9f, 1, 0.8f},
                               {.parent = &root, .active = false});
    GameObject& fall =
        object(s, "seaFall", {.parent = &root, .position = centre + Vec3{0, 0.5f, 0}});
    fall.setLayer(kWaterLayer);
    fall.addComponent<BoxCollider>(BoxColliderDef{.size = {300, 1, 300}, .isTrigger = true});
    fall.addComponent<fx::WaterSplash>();
    auto& death = fall.addComponent<playerDeath>();
    death.waterCollider = solid;
    death.waterSplash = splash;
}

// --- Level 1: troops land on the battleship and attack the gunner on the stern deck, two at
// first and two more as those fall; the deck's tag hints grow at the start.
void level1(MissionParts& parts, GameObject& root) {
    std::array<GameObject*, 4> troops{};
    for (int i = 0; i < 4; ++i) {
        const float x = -4.5f + 3.0f * static_cast<float>(i);
        troops[i] =
            &troop(parts, root, numbered("landedTroop", i + 1), {x, 4.5f, 30.0f - 2.0f * (i % 2)});
    }
    chain(*troops[0], *troops[2]);
    chain(*troops[1], *troops[3]);
    for (int i = 0; i < 2; ++i) {
        shape(*parts.scene, numbered("boardingRope", i + 1), Mesh::cylinder(0.05f, 6.0f),
              palette::kSand, {.parent = &root, .position = {8.2f * (i ? 1.0f : -1.0f), 2, 34}});
    }
    GameObject& hints = object(*parts.scene, "tagHints", {.parent = &root});
    hints.addComponent<tagScrript>();
    for (int i = 1; i <= 8; ++i) {
        shape(*parts.scene, numbered("tag", i), Mesh::box({0.6f, 0.6f, 0.05f}), palette::kMarker,
              {.parent = &hints, .position = {-7.0f + 2.0f * i, 6, -10}, .scale = Vec3{0.0f}});
    }
    seaAround(parts, root, {0, 0, 0});
    finish(parts, root, 1, {0, 4.5f, -38});
}

// --- Level 2: out between the islands, the gunner sinks the patrol boats. Four patrols, each
// near a sand bank, hit back hard enough that a driver who lingers under their guns or turns
// the wrong way near a bank loses the ship; three sunk win.
constexpr EnemyArms kPatrolArms{
    .hitPoints = 220, .range = 45.0f, .damage = 3.0f, .fireRate = 2.0f, .spreadDegrees = 2.0f};

void level2(MissionParts& parts, GameObject& root) {
    island(parts, root, "westIsland", kBoatArea + Vec3{-60, 0, 0}, 25.0f);
    island(parts, root, "eastIsland", kBoatArea + Vec3{60, 0, 30}, 20.0f);
    island(parts, root, "northIsland", kBoatArea + Vec3{0, 0, 110}, 30.0f);
    // Banks beside the patrols' rings, off the straight ways to them, where a careless turn
    // in the fight runs aground.
    sandBank(parts, root, "sandBank1", kBoatArea + Vec3{-75, 0, -50}, {12, 1, 18});
    sandBank(parts, root, "sandBank2", kBoatArea + Vec3{65, 0, -60}, {10, 1, 10});
    sandBank(parts, root, "sandBank3", kBoatArea + Vec3{0, 0, 95}, {20, 1, 8});
    sandBank(parts, root, "sandBank4", kBoatArea + Vec3{-48, 0, -30}, {14, 1, 10});
    sandBank(parts, root, "sandBank5", kBoatArea + Vec3{42, 0, -15}, {12, 1, 12});
    sandBank(parts, root, "sandBank6", kBoatArea + Vec3{-10, 0, 40}, {16, 1, 8});
    // And one in the middle of the buoyed channel, straight ahead of the start: the way out
    // is round it.
    sandBank(parts, root, "channelBank", kBoatArea + Vec3{0, 0, -60}, {12, 1, 28});
    constexpr std::array<Vec3, 4> patrols{Vec3{-25, 0, -25}, Vec3{20, 0, -5}, Vec3{-30, 0, 55},
                                          Vec3{30, 0, 65}};
    std::vector<GameObject*> boats;
    for (int i = 0; i < 4; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("patrolRoute", i + 1),
                                         kBoatArea + patrols[i], 15.0f, 8);
        boats.push_back(
            &enemyBoat(parts, root, numbered("patrolBoat", i + 1), patrol, 6.0f, kPatrolArms));
    }
    for (int i = 0; i < 4; ++i) {
        buoy(parts, root, numbered("channelBuoy", i + 1),
             kBoatArea + Vec3{-12.0f + 24.0f * (i % 2), 0, -70.0f + 30.0f * (i / 2)})
            .addComponent<boatPhy>()
            .frequency = 0.8f;
    }
    seaGulls(parts, root, kBoatArea, boats);
    driftingCrates(parts, root, kBoatArea + Vec3{-50, 0, -105}, 4);
    finish(parts, root, 2, kBoatArea + Vec3{0, 0, 160});
    seaEdgeMarks(parts, root);
}

// --- Level 3: round the carrier, the machine gun downs boats and helicopters. The raiders
// close in to within reach of the gun position and fire at it, so a gunner who does not
// fire back loses it. Their guns are steady (a tight spread, small hits), so the damage the
// gun position takes follows how long the raiders live rather than lucky misses: a gunner
// who downs them one after another ends with some twenty hit points to spare, one who is late
// to aim or fires at nothing gives them the seconds that take the rest.
constexpr EnemyArms kRaiderArms{
    .hitPoints = 1000, .range = 50.0f, .damage = 2.0f, .fireRate = 1.0f, .spreadDegrees = 0.5f};
constexpr EnemyArms kAttackHelicopterArms{
    .hitPoints = 1200, .range = 60.0f, .damage = 2.0f, .fireRate = 1.0f, .spreadDegrees = 0.5f};

void level3(MissionParts& parts, GameObject& root) {
    GameObject& carrier = airCarrier(parts, root, kCarrierArea);
    std::vector<GameObject*> boats;
    GameObject& radar =
        shape(*parts.scene, "carrierRadar", Mesh::box({4, 0.3f, 0.8f}), palette::kMetal,
              {.parent = &carrier, .position = {12, 18.5f, 10}, .tag = "heliCam"});
    radar.addComponent<LoopRotate>();
    for (int i = 0; i < 3; ++i)
        blinkingLight(parts, carrier, numbered("deckLight", i + 1), {-14, 6, -40.0f + 40.0f * i});
    for (int i = 0; i < 3; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("raiderRoute", i + 1), kCarrierArea,
                                         82.0f + 8.0f * i, 12);
        boats.push_back(
            &enemyBoat(parts, root, numbered("raiderBoat", i + 1), patrol, 5.0f + i, kRaiderArms));
    }
    seaGulls(parts, root, kCarrierArea, boats);
    for (int i = 0; i < 2; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("heliRoute", i + 1),
                                         kCarrierArea + Vec3{0, 25.0f + 5 * i, 0}, 80.0f, 10);
        helicopter(parts, root, numbered("attackHelicopter", i + 1), patrol, 10.0f,
                   kAttackHelicopterArms);
    }
    finish(parts, root, 3, kCarrierArea + Vec3{0, 6, -60});
}

// --- Level 4: the board course beyond the bow, ridden on the rolling ball: raiders on the
// deck, running cars, pieces that give way, rollers, checkpoints, and water all round.
void level4(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
    for (int i = 0; i < 2; ++i)
        troop(parts, root, numbered("deckRaider", i + 1), {-3.0f + 6.0f * i, 4.5f, 28});

    // The ball and the board that rides it.
    GameObject& ball =
        object(s, "rollingBall", {.parent = &root, .position = {0, 5.5f, 43}, .tag = "Player"});
    ball.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.5f});
    // The ball slides upright, so that its own forward is the heading the stick steers; only
    // the stick turns it. Free to turn about the upright, it would be spun round by the rub of
    // a kerb met at a slant, its heading and push going round with it, and stop there.
    ball.addComponent<Rigidbody>(
        RigidbodyDef{.mass = 2.0f, .angularDrag = 0.5f, .constraints = kFreezeRotation});
    shape(s, "ballShell", Mesh::sphere(0.5f), palette::kMetal, {.parent = &ball});
    auto& rolling = ball.addComponent<myBallScript>();
    (void)rolling;
    ball.addComponent<ballControlScript>().tiltAxis = "Tilt";
    GameObject& feel = object(s, "riderSense", {.parent = &ball});
    feel.setLayer(kRiderSenseLayer);
    feel.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.8f, .isTrigger = true});
    feel.addComponent<playerDetect>();
    GameObject& board = object(s, "hoverBoard", {.parent = &root, .position = {0, 5.5f, 43}});
    board.addComponent<followBallPos>().Ball = ball;
    shape(s, "boardDeck", Mesh::box({0.8f, 0.1f, 2.2f}), palette::kFriend,
          {.parent = &board, .position = {0, 0.55f, 0}});
    buildFigure(object(s, "boardRider", {.parent = &board, .position = {0, 0.6f, 0}}),
                {.body = Color{0.2f, 0.65f, 0.35f, 1.0f}});
    for (int i = 0; i < 2; ++i) {
        shape(s, numbered("boardWheel", i + 1), Mesh::cylinder(0.15f, 0.9f), palette::kMetal,
              {.parent = &board, .position = {0, 0.4f, i ? 0.8f : -0.8f}, .euler = {0, 0, 90}})
            .addComponent<rotRollerTyres>();
    }
    GameObject& shadow = shape(s, "boardShadow", Mesh::box({0.8f, 0.02f, 2.2f}),
                               Color{0, 0, 0, 0.4f}, {.parent = &root});
    shadow.addComponent<setObjectPos>().transformObject = board;
    GameObject& tilt = object(s, "tiltSteering", {.parent = &root});
    tilt.addComponent<calibrationInput>().mapping.axisName = "Tilt";
    GameObject& cam = object(s, "ballCamera", {.parent = &root, .tag = "MainCamera"});
    cam.addComponent<Camera>();
    auto& follow = cam.addComponent<BoatCamera>();
    follow.target = board;
    // Far and high enough to show the track well ahead, the cars coming and the next gate
    // when the board has swung round against a kerb.
    follow.distance = 11.0f;
    follow.height = 6.0f;
    auto& rider = root.addComponent<LevelPlayer>();
    rider.player = ball;
    // The board has no gun and its camera follows by itself: no fire button, no look pad;
    // but it jumps.
    for (GameObject* unused : {parts.lookStick, parts.fireButton}) {
        if (unused) rider.unusedControls.emplace_back(*unused);
    }
    if (parts.jumpButton) rider.ownControls.emplace_back(*parts.jumpButton);

    // The course: a track of decks over the water.
    GameObject& track = object(s, "boardCourse", {.parent = &root});
    std::array<Vec3, 6> gates{};
    for (int i = 0; i < 6; ++i) {
        const float z = 56.0f + 32.0f * static_cast<float>(i);
        box(s, numbered("courseTrack", i + 1), {16, 1, 32}, palette::kDeck,
            {.parent = &track, .position = {0, 4, z}, .tag = "Ground"});
        gates[i] = {0, 4.5f, z + 4};
        // Kerbs along both sides of every stretch but the last, which has one on its left
        // only: a rider who drifts there bumps back onto the track (tagged as ground, so a bump
        // costs no chance) instead of falling straight into the water, which stays open to
        // the right of the last stretch, past the falling planks. They stand well above a
        // plank, so that a rider on one cannot roll over them.
        for (int side = -1; side <= 1; side += 2) {
            if (i == 5 && side > 0) continue;
            box(s, numbered(side < 0 ? "kerbL" : "kerbR", i), {0.4f, 0.9f, 32}, palette::kMarker,
                {.parent = &track,
                 .position = {8.2f * static_cast<float>(side), 4.95f, z},
                 .tag = "Ground"});
        }
    }
    // A buffer across the foot of the course, between the ship's bow and the rider: a rider
    // turned round rolls up against it (ground, so it costs no chance) instead of into the
    // ship's railings, turrets and raiders.
    box(s, "courseBuffer", {16.8f, 0.6f, 0.4f}, palette::kMarker,
        {.parent = &track, .position = {0, 4.8f, 41}, .tag = "Ground"});
    // Each gate takes the whole width of the track, between posts a little in from its
    // edges: a child steering for a post stays clear of the water on the open stretch.
    course(parts, root, "board", gates, {16, 5, 2}, 12.0f);
    // The tutorial spot: the rider stops here until it swipes up (or presses Jump).
    GameObject& tutorial = object(s, "swipeUpSpot", {.parent = &root, .position = {0, 5, 50}});
    tutorial.setLayer(kCourseLayer);
    tutorial.addComponent<BoxCollider>(BoxColliderDef{.size = {16, 3, 1}, .isTrigger = true});
    tutorial.addComponent<swipeUpTutorial>();
    GameObject& swipe = object(s, "swipeInput", {.parent = &root});
    auto& swipes = swipe.addComponent<Swipe>();
    GameObject& hintCanvas = canvas(s, "swipeHintCanvas", 4);
    hintCanvas.transform().setParent(&root.transform(), false);
    GameObject& hintText =
        label(hintCanvas, "swipeUpHint", "Swipe up", {0, 120}, {500, 90}, 56).gameObject();
    hintText.setActive(false);
    auto& hint = root.addComponent<SwipeUpHint>();
    hint.hint = hintText;
    hint.swipe = swipes;
    // Pieces that drop away a moment after the rider touches them.
    for (int i = 0; i < 3; ++i) {
        GameObject& piece =
            box(s, numbered("fallingPlank", i + 1), {16, 0.4f, 3}, palette::kSand,
                {.parent = &track, .position = {0, 4.7f, 130.0f + 40.0f * i}, .tag = "Ground"});
        piece.addComponent<Rigidbody>(RigidbodyDef{.mass = 20.0f, .isKinematic = true});
        auto& vanish = piece.addComponent<destroySelf>();
        vanish.waitingTimeToHide = 3.0f;
        vanish.setEnabled(false);
        piece.addComponent<kinFalse>().kinFalseTime = 0.5f;
    }
    // Cars that cross the track once, from a pad off its left edge to one off its right, when
    // the rider comes near. The mover stands on the middle of the course some way before the
    // car's lane, so that a rider anywhere across the course sets it off some fifteen to
    // eighteen metres before the lane: a rider on its way sees the car cross ahead and passes
    // behind it; one that comes down the right-hand side, or dawdles into the lane, is caught.
    // Crossing once, a car does not catch again a rider put back at the gate before it.
    constexpr float kCarLeadIn = 8.0f;  // metres from the mover back to the car's lane
    for (int i = 0; i < 2; ++i) {
        const float lane = 100.0f + 64.0f * i;
        for (int side = -1; side <= 1; side += 2) {
            box(s, numbered(side < 0 ? "carPadL" : "carPadR", i + 1), {4.6f, 1, 5}, palette::kDeck,
                {.parent = &track,
                 .position = {10.7f * static_cast<float>(side), 4.5f, lane},
                 .tag = "Ground"});
        }
        shape(s, numbered("carLane", i + 1), Mesh::box({16, 0.02f, 4}), palette::kMetal,
              {.parent = &track, .position = {0, 4.51f, lane}});
        GameObject& car = object(s, numbered("crossingCar", i + 1),
                                 {.parent = &track, .position = {0, 5, lane - kCarLeadIn}});
        // The body first: the mover marks its first child as the hazard while it runs.
        box(s, numbered("carBody", i + 1), {3.5f, 1.2f, 2}, palette::kEnemy,
            {.parent = &car, .position = {-11, 0.6f, kCarLeadIn}});
        for (int w = 0; w < 2; ++w) {
            auto& spin =
                shape(s, numbered("carWheel", w + 1), Mesh::cylinder(0.4f, 2.2f), palette::kMetal,
                      {.parent = &car,
                       .position = {w ? -9.8f : -12.2f, 0.4f, kCarLeadIn},
                       .euler = {90, 0, 0}})
                    .addComponent<MoveAndRotate>();
            spin.rotateDegreesPerSecond = {0, -900, 0};  // rolling towards +x
            spin.setEnabled(false);
        }
        auto& move = car.addComponent<moveTween>();
        move.pos = {22, 5, lane - kCarLeadIn};
        move.timeTaken = 3.0f;
        move.direction = moveTween::movingType::x;
        move.movement = moveTween::movementType::linear;
        move.permissionType = moveTween::permission::with;
        move.assignTag = true;
        move.rotateTires = true;
    }
    // A barrier arm over the right-hand half of the fifth stretch, where riders come at speed:
    // it swings down across that half and up again, so a rider who keeps left rides past it
    // and one who comes down the right may meet it lowered.
    GameObject& pivot =
        object(s, "barrierPivot", {.parent = &track, .position = {8.6f, 5.4f, 196}});
    box(s, "barrierPost", {0.4f, 1.8f, 0.4f}, palette::kMetal,
        {.parent = &track, .position = {8.6f, 5.4f, 196}});
    box(s, "barrierArm", {7, 0.3f, 0.3f}, Color{0.9f, 0.2f, 0.15f, 1.0f},
        {.parent = &pivot, .position = {-3.7f, 0, 0}});
    auto& swing = pivot.addComponent<tweenRotateHandler>();
    swing.objectAxis = tweenRotateHandler::rotateAixs::z;
    swing.rotationValues = {0, 0, -80};  // raised: the free end up
    swing.timeValue = 2.0f;
    // Water under and round the course: the ride ends there.
    GameObject& water =
        object(s, "courseWater", {.parent = &root, .position = {0, 1, 150}, .tag = "water"});
    water.setLayer(kWaterLayer);
    water.addComponent<BoxCollider>(BoxColliderDef{.size = {200, 1, 260}, .isTrigger = true});
    water.addComponent<fx::WaterSplash>();
    finish(parts, root, 4, {0, 4.5f, 262});
}

// --- Level 5: a checkpoint course through buoys, past enemy boats, sand banks and a whirlpool.
void level5(MissionParts& parts, GameObject& root) {
    std::array<Vec3, 6> gates{};
    for (int i = 0; i < 6; ++i) {
        gates[i] = kBoatArea + Vec3{(i % 2 ? 25.0f : -25.0f), 0, -80.0f + 45.0f * i};
        buoy(parts, root, numbered("buoyL", i + 1), gates[i] + Vec3{-7, 0, 0})
            .addComponent<boatPhy>();
        buoy(parts, root, numbered("buoyR", i + 1), gates[i] + Vec3{7, 0, 0})
            .addComponent<boatPhy>();
    }
    course(parts, root, "buoy", gates);
    sandBank(parts, root, "courseBank1", kBoatArea + Vec3{0, 0, -36}, {12, 1, 26});
    sandBank(parts, root, "courseBank2", kBoatArea + Vec3{0, 0, 50}, {14, 1, 10});
    GameObject& whirlpool = shape(*parts.scene, "whirlpool", Mesh::cylinder(9.0f, 0.2f),
                                  Color{0.05f, 0.15f, 0.35f, 1.0f},
                                  {.parent = &root, .position = kBoatArea + Vec3{-55, 0.05f, -20}});
    whirlpool.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, 90, 0};
    whirlpool.addComponent<BoxCollider>(BoxColliderDef{.size = {14, 4, 14}, .isTrigger = true});
    whirlpool.addComponent<waterGameOver>();
    std::vector<GameObject*> boats;
    for (int i = 0; i < 2; ++i) {
        PathContainer& patrol =
            ringPath(parts, &root, numbered("courseGuardRoute", i + 1),
                     kBoatArea + Vec3{40.0f - 80.0f * i, 0, 30.0f * i}, 18.0f, 8);
        boats.push_back(&enemyBoat(parts, root, numbered("courseGuard", i + 1), patrol));
    }
    seaGulls(parts, root, kBoatArea, boats);
    driftingCrates(parts, root, kBoatArea + Vec3{-55, 0, -110}, 3);
    finish(parts, root, 5, kBoatArea + Vec3{25, 0, 200});
    seaEdgeMarks(parts, root);
}

// --- Level 6: the second path, round the tank island, with more boats and a helicopter. The
// tanks' guns reach the path, so the gun position is under fire all the way round, and a
// gunner who is slow to down the guard boats loses it. As on level 3 every gun hits often
// and lightly, so that what decides is the time each enemy is left firing, not the luck of
// a few heavy shells.
constexpr EnemyArms kIslandTankArms{
    .hitPoints = 650, .range = 125.0f, .damage = 2.0f, .fireRate = 0.62f, .spreadDegrees = 0.3f};
constexpr EnemyArms kIslandGuardArms{
    .hitPoints = 650, .range = 50.0f, .damage = 1.0f, .fireRate = 2.4f, .spreadDegrees = 0.5f};

void level6(MissionParts& parts, GameObject& root) {
    GameObject& land = island(parts, root, "tankIsland", kIslandArea, 45.0f);
    GameObject& dish = shape(*parts.scene, "islandRadar", Mesh::box({5, 0.3f, 1}), palette::kMetal,
                             {.parent = &land, .position = {20, 9, -20}});
    auto& sweep = dish.addComponent<tweenRotateHandler>();
    sweep.rotationValues = {0, 120, 0};
    sweep.timeValue = 4.0f;
    std::vector<GameObject*> boats;
    for (int i = 0; i < 4; ++i) {
        const float x = -20.0f + 13.0f * static_cast<float>(i);
        tank(parts, root, numbered("islandTank", i + 1),
             kIslandArea + Vec3{x, 3.5f, (i % 2) * 15.0f}, kIslandTankArms);
    }
    for (int i = 0; i < 2; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("islandGuardRoute", i + 1),
                                         kIslandArea, 112.0f + 8.0f * i, 14);
        boats.push_back(&enemyBoat(parts, root, numbered("islandGuard", i + 1), patrol, 5.0f,
                                   kIslandGuardArms));
    }
    PathContainer& sky =
        ringPath(parts, &root, "islandHeliRoute", kIslandArea + Vec3{0, 28, 0}, 70.0f, 12);
    helicopter(parts, root, "islandHelicopter", sky, 9.0f, kAttackHelicopterArms);
    seaGulls(parts, root, kIslandArea, boats);
    blinkingLight(parts, land, "islandBeacon", {0, 12, 0});
    finish(parts, root, 6, kIslandArea + Vec3{0, 4, 60});
}

// --- Level 7: on the harbour beside the ship: guards, prisoners who walk their yard (one of
// them breaks for the gate), a knifeman after the person the player protects, and a ferry.
constexpr EnemyArms kHarbourGuardArms{
    .hitPoints = 150, .range = 12.0f, .damage = 4.0f, .fireRate = 1.0f};

void level7(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
    // The pier lies alongside, level with the deck, reached by the gangway amidships.
    box(s, "harbourPier", {30, 1, 60}, palette::kSand,
        {.parent = &root, .position = {23, 4.0f, 0}, .tag = "Ground"});
    box(s, "prisonWall", {12, 3, 0.5f}, palette::kMetal,
        {.parent = &root, .position = {28, 5.5f, 26}});
    // Three guards in the yard, each followed by one from the prison when it falls: a gunner
    // who stands in their fire, or takes too long, is overrun or lets the runaway out.
    for (int i = 0; i < 3; ++i) {
        GameObject& guard = troop(parts, root, numbered("harbourGuard", i + 1),
                                  {18.0f + 5.0f * i, 4.5f, 12}, true, kHarbourGuardArms);
        guard.getComponent<enemyShootingAI>()->maxFollowDistance = 70.0f;
        GameObject& relief = troop(parts, root, numbered("prisonGuard", i + 1),
                                   {17.0f + 6.0f * i, 4.5f, 28}, true, kHarbourGuardArms);
        relief.getComponent<enemyShootingAI>()->maxFollowDistance = 70.0f;
        chain(guard, relief);
    }

    auto figure = [&](const std::string& name, Vec3 at, const std::string& tag,
                      Color colour) -> GameObject& {
        GameObject& p = object(s, name, {.parent = &root, .position = at, .tag = tag});
        buildFigure(p, {.body = colour, .headgear = Headgear::None});
        p.addComponent<CapsuleCollider>(
            CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.35f, .height = 1.6f});
        p.addComponent<Animator>(personAnimations());
        // Prisoners walk at 1.5 m/s, the runaway runs at 3.2: the stride matches both.
        auto& gait = p.addComponent<GaitAnimation>();
        gait.runCycleSpeed = 3.2f;
        p.addComponent<NavMeshAgent>(NavMeshAgentDef{.speed = 1.5f, .radius = 0.35f});
        p.addComponent<threatBarHandler>();
        return p;
    };
    const Color prisonerColour{0.9f, 0.6f, 0.1f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        parts.controller->randomPos.emplace_back(object(
            s, numbered("patrolPoint", i + 1),
            {.parent = &root, .position = {20.0f + 5.0f * i, 4.5f, 20.0f + 3.0f * (i % 2)}}));
    }
    for (int i = 0; i < 2; ++i) {
        figure(numbered("prisoner", i + 1), {22.0f + 4.0f * i, 4.5f, 22}, "Untagged",
               prisonerColour)
            .addComponent<prisonerPatroling>();
    }
    // The runaway makes for the ship, and breaks along the pier for the gate once the gunner
    // takes the first steps up the deck: the point it runs to waits a few steps ahead of the
    // gunner, and a tween carries it to the gate once the gunner is near. The gunner has that
    // long (about twenty seconds) to finish the fight.
    GameObject& route = object(s, "escapeRoute", {.parent = &root, .position = {6, 4.5f, -20}});
    auto& away = route.addComponent<moveTween>();
    away.pos = {34, 4.5f, -27};  // beyond the gate, so that the runaway goes through it
    away.timeTaken = 19.0f;
    away.direction = moveTween::movingType::xz;
    away.movement = moveTween::movementType::linear;
    away.permissionType = moveTween::permission::with;
    GameObject& runaway = figure("runaway", {34, 4.5f, 22}, "run", prisonerColour);
    runaway.getComponent<NavMeshAgent>()->setSpeed(3.2f);
    // A body of its own (moved by its agent), so that the gate's trigger feels it pass: a
    // trigger meets only colliders with a body.
    runaway.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    runaway.addComponent<runAI>().targetToFollew = route;
    GameObject& gate = object(s, "prisonGate", {.parent = &root, .position = {34, 4.5f, -23}});
    gate.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 3, 4}, .isTrigger = true});
    gate.addComponent<prisonEscapeChecker>();
    // Its first child, shown when someone gets out.
    GameObject& escaped = canvas(s, "escapedCanvas", 9);
    escaped.transform().setParent(&gate.transform(), false);
    label(escaped, "escapedText", "A prisoner escaped!", {0, 200}, {700, 80}, 44);
    escaped.setActive(false);

    // The person to protect (on the pier, off to the side of the fight), bystanders, and the
    // knifeman who goes for them.
    GameObject& vip = figure("protectedPerson", {22, 4.5f, -18}, "Untagged", {0.2f, 0.3f, 0.9f, 1});
    vip.addComponent<targetHandler>();
    vip.addComponent<Rigidbody>(
        RigidbodyDef{.isKinematic = true});  // so the knife's trigger meets it
    vip.addComponent<publicDetect>();
    for (int i = 0; i < 2; ++i) {
        figure(numbered("bystander", i + 1), {-4.0f + 8.0f * i, 4.5f, -15},
               i ? "bomber" : "Untagged", {0.6f, 0.6f, 0.6f, 1})
            .addComponent<publicDetect>();
    }
    // The knifeman comes down the pier from the prison, slowly enough to be stopped in time.
    GameObject& knifeman = troop(parts, root, "knifeman", {12, 4.5f, 26}, false);
    knifeman.getComponent<NavMeshAgent>()->setSpeed(2.0f);
    knifeman.addComponent<runAI>().targetToFollew = vip;
    GameObject& knife =
        object(s, "knife", {.parent = &knifeman, .position = {0.4f, 1.1f, 0.5f}, .tag = "knife"});
    // Its reach: the crowd keeps two walkers a few steps apart, so the stab reaches that far.
    knife.addComponent<BoxCollider>(
        BoxColliderDef{.center = {0, 0, 1.6f}, .size = {1.2f, 1.6f, 3.6f}, .isTrigger = true});

    // A ferry plying beside the pier that carries whoever stands on it.
    GameObject& ferry = box(s, "ferry", {6, 0.6f, 10}, palette::kDeck,
                            {.parent = &root, .position = {45, 3.7f, -10}, .tag = "Ground"});
    auto& ply = ferry.addComponent<moveTween>();
    ply.pos = {45, 3.7f, 20};
    ply.timeTaken = 8.0f;
    ply.direction = moveTween::movingType::z;
    GameObject& deck = object(s, "ferryDeck", {.parent = &ferry, .position = {0, 1.2f, 0}});
    deck.addComponent<BoxCollider>(BoxColliderDef{.size = {6, 2, 10}, .isTrigger = true});
    deck.addComponent<makeChild>();
    seaAround(parts, root, {0, 0, 0});  // off the deck or the pier is into the sea
    finish(parts, root, 7, {24, 4.5f, -28});
}

// --- Level 8: the final course through the islands, then the battle at the fort.
// The fort's guards are tougher and shoot faster than a patrol, so a boat that dawdles under
// their guns near the finish sinks; one that keeps going through the gates gets out.
constexpr EnemyArms kFortGuardArms{
    .hitPoints = 200, .range = 45.0f, .damage = 3.0f, .fireRate = 1.5f, .spreadDegrees = 3.0f};

void level8(MissionParts& parts, GameObject& root) {
    GameObject& fort = island(parts, root, "fortIsland", kBoatArea + Vec3{0, 0, 200}, 35.0f);
    blinkingLight(parts, fort, "fortBeacon", {0, 10, 0});
    std::array<Vec3, 5> gates{};
    std::vector<GameObject*> boats;
    for (int i = 0; i < 5; ++i) {
        gates[i] = kBoatArea + Vec3{(i % 2 ? -20.0f : 20.0f), 0, -70.0f + 45.0f * i};
        buoy(parts, root, numbered("finalBuoyL", i + 1), gates[i] + Vec3{-7, 0, 0});
        buoy(parts, root, numbered("finalBuoyR", i + 1), gates[i] + Vec3{7, 0, 0});
    }
    course(parts, root, "final", gates);
    sandBank(parts, root, "finalBank1", kBoatArea + Vec3{-45, 0, 0}, {10, 1, 12});
    sandBank(parts, root, "finalBank2", kBoatArea + Vec3{45, 0, 80}, {10, 1, 12});
    for (int i = 0; i < 3; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("fortGuardRoute", i + 1),
                                         kBoatArea + Vec3{-30.0f + 30.0f * i, 0, 140}, 14.0f, 8);
        boats.push_back(
            &enemyBoat(parts, root, numbered("fortGuard", i + 1), patrol, 6.0f, kFortGuardArms));
    }
    seaGulls(parts, root, kBoatArea + Vec3{0, 0, 100}, boats);
    driftingCrates(parts, root, kBoatArea + Vec3{-55, 0, -100}, 4);
    PathContainer& sky =
        ringPath(parts, &root, "fortHeliRoute", kBoatArea + Vec3{0, 25, 170}, 50.0f, 10);
    helicopter(parts, root, "fortHelicopter", sky);
    finish(parts, root, 8, kBoatArea + Vec3{0, 0, 150});
    seaEdgeMarks(parts, root);
}

// Where the opening animation's landing craft starts and how fast it comes (it comes down
// the port side, stopping short of the hull before it is taken away), and the alarm lights
// on the front corners of the bridge's roof (the bridge is 8 wide, 10 long, its roof 10.5 up
// and its front 3 ahead of amidships).
constexpr Vec3 kLandingCraftStart{-32.0f, 0.5f, 100.0f};
constexpr Vec3 kLandingCraftVelocity{0.0f, 0.0f, -5.0f};
constexpr Vec3 kAlarmLightAt[2] = {{-3.4f, 10.85f, 3.6f}, {3.4f, 10.85f, 3.6f}};
// The troops climb the hull's port side one behind the other, 0.3 m a second from the start
// of their stage. Beside the hull they show only once above its rail, so the first starts high
// enough that its head comes over the rail a few seconds before the stage's fade (12 s in),
// when it stands level with the deck (4.5 m); the others follow 0.45 m lower each.
constexpr Vec3 kClimberStart{-8.6f, 0.9f, -6.0f};

// The opening animation of level 1: a landing craft nears the ship under a helicopter (stages
// 0 and 1 together), the troops climb aboard (stage 2), the view over the deck (stage 3).
// Everything happens off the port side, to the left of the bridge as the gunner's camera on
// the stern looks along the deck, so the bridge hides none of it: the craft stops short of the
// hull (it is taken away at 18 s, about 20 m off, far enough out to show over the rail), the
// helicopter flies in low on that side, and the troops climb the hull a little ahead of the
// gunner, their heads coming over the rail.
void openingAnimation(MissionParts& parts) {
    Scene& s = *parts.scene;
    gameControler& c = *parts.controller;
    GameObject& anim = object(s, "openingAnimation", {.active = false});
    c.levelAnimations = {anim};
    GameObject& craft = box(s, "landingCraft", {5, 2, 10}, palette::kEnemy,
                            {.parent = &anim, .position = kLandingCraftStart});
    craft.addComponent<MoveAndRotate>().moveUnitsPerSecond = kLandingCraftVelocity;
    GameObject& heli = object(s, "escortHelicopter", {.parent = &anim, .position = {-16, 16, 100}});
    shape(s, "escortBody", Mesh::capsule(1.2f, 7.0f), palette::kEnemy,
          {.parent = &heli, .euler = {90, 0, 0}});
    heli.addComponent<MoveAndRotate>().moveUnitsPerSecond = {0, 0, -6};
    GameObject& climb = object(s, "troopsClimbing", {.parent = &anim});
    for (int i = 0; i < 3; ++i) {
        GameObject& t =
            object(s, numbered("climber", i + 1),
                   {.parent = &climb, .position = kClimberStart + Vec3{0, -0.45f * i, -3.0f * i}});
        buildFigure(t, {.body = palette::kEnemy,
                        .headgearColor = palette::kMetal,
                        .headgear = Headgear::Helmet,
                        .squareBody = true});
        t.addComponent<MoveAndRotate>().moveUnitsPerSecond = {0, 0.3f, 0};
    }
    GameObject& view = object(s, "deckView", {.parent = &anim});
    GameObject& viewCam = object(s, "deckViewCamera",
                                 {.parent = &view, .position = {0, 20, 60}, .euler = {25, 180, 0}});
    viewCam.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, 3, 0};
    // Stages 2 and 3 wait inactive until the animation shows them.
    climb.setActive(false);
    view.setActive(false);
    GameObject& alarm = object(s, "alarmLights", {.active = false});
    for (int i = 0; i < 2; ++i)
        blinkingLight(parts, alarm, numbered("alarmLight", i + 1), kAlarmLightAt[i]);
    c.levelObjects = {craft, heli, climb, view, alarm, *parts.battleship};
}

}  // namespace

void missionLevels(MissionParts& parts) {
    Scene& s = *parts.scene;
    GameObject& levelsParent = object(s, "levelsParent");
    parts.controller->levelsParent = levelsParent;
    using Builder = void (*)(MissionParts&, GameObject&);
    constexpr Builder builders[kLevelCount] = {level1, level2, level3, level4,
                                               level5, level6, level7, level8};
    for (int n = 1; n <= kLevelCount; ++n) {
        GameObject& root =
            object(s, numbered("Level", n), {.parent = &levelsParent, .active = false});
        parts.levelRoots.push_back(&root);
        builders[n - 1](parts, root);
    }
    openingAnimation(parts);
}

}  // namespace tw::scenes
