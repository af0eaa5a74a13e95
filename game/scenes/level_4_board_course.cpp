// Level 4, on foot on the board: the course beyond the bow, ridden on the rolling ball. Built
// from its parts: the raiders on the deck, the rider (the ball, the board and the figure on it,
// its camera and controls), the track of decks with its gates, the swipe-up stop, the planks
// that give way, the crossing cars, the barrier, and the water all round.
#include "game/scenes/levels.h"

#include <array>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/ui/text.h"
#include "game/characters/figure_look.h"
#include "game/control/ball_control_script.h"
#include "game/control/calibration_input.h"
#include "game/control/follow_ball_pos.h"
#include "game/control/kin_false.h"
#include "game/control/move_tween.h"
#include "game/control/my_ball_script.h"
#include "game/control/rot_roller_tyres.h"
#include "game/control/set_object_pos.h"
#include "game/control/swipe.h"
#include "game/control/swipe_up_tutorial.h"
#include "game/control/tween_rotate_handler.h"
#include "game/models/harbour.h"
#include "game/models/vehicles.h"
#include "game/objectives/destroy_self.h"
#include "game/objectives/player_detect.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/level_player.h"
#include "game/scenes/scene_kit.h"
#include "kits/fx/water_splash.h"
#include "kits/motion/move_and_rotate.h"
#include "kits/vehicle/boat_camera.h"

namespace tw::scenes {

namespace {

// Two raiders on the deck at the foot of the course.
void deckRaiders(MissionParts& parts, GameObject& root) {
    for (int i = 0; i < 2; ++i)
        troop(parts, root, numbered("deckRaider", i + 1), {-3.0f + 6.0f * i, 4.5f, 28});
}

// The rider: the rolling ball the player steers, with its sense of what it runs into; the
// board that rides it with the figure on top, its wheels and shadow; the tilt steering; the
// camera that follows; and the level's controls (the ball is the player).
void boardRider(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
    GameObject& ball =
        object(s, "rollingBall", {.parent = &root, .position = {0, 5.5f, 43}, .tag = "Player"});
    ball.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.5f});
    // The ball slides upright, so that its own forward is the heading the stick steers; only
    // the stick turns it. Free to turn about the upright, it would be spun round by the rub of
    // a kerb met at a slant, its heading and push going round with it, and stop there.
    ball.addComponent<Rigidbody>(
        RigidbodyDef{.mass = 2.0f, .angularDrag = 0.5f, .constraints = kFreezeRotation});
    model(s, "ballShell", models::rollingBall(), {.parent = &ball});
    auto& rolling = ball.addComponent<myBallScript>();
    (void)rolling;
    holdUntilPlay(parts, ball.addComponent<ballControlScript>()).tiltAxis = "Tilt";
    GameObject& feel = object(s, "riderSense", {.parent = &ball});
    feel.setLayer(kRiderSenseLayer);
    feel.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.8f, .isTrigger = true});
    feel.addComponent<playerDetect>();
    GameObject& board = object(s, "hoverBoard", {.parent = &root, .position = {0, 5.5f, 43}});
    board.addComponent<followBallPos>().Ball = ball;
    model(s, "boardDeck", models::hoverBoard(), {.parent = &board, .position = {0, 0.55f, 0}});
    buildFigure(object(s, "boardRider", {.parent = &board, .position = {0, 0.6f, 0}}),
                {.body = Color{0.2f, 0.65f, 0.35f, 1.0f}});
    for (int i = 0; i < 2; ++i) {
        model(s, numbered("boardWheel", i + 1), models::boardWheels(),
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
}

// The track: six stretches of deck over the water, with their kerbs, the buffer at the foot
// and a gate across each stretch. Returns the track, the parent of what stands on it.
GameObject& boardTrack(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
    GameObject& track = object(s, "boardCourse", {.parent = &root});
    std::array<Vec3, 6> gates{};
    for (int i = 0; i < 6; ++i) {
        const float z = 56.0f + 32.0f * static_cast<float>(i);
        dress(box(s, numbered("courseTrack", i + 1), {16, 1, 32}, palette::kDeck,
                  {.parent = &track, .position = {0, 4, z}, .tag = "Ground"}),
              models::courseTrack());
        gates[i] = {0, 4.5f, z + 4};
        // Kerbs along both sides of every stretch but the last, which has one on its left
        // only: a rider who drifts there bumps back onto the track (tagged as ground, so a bump
        // costs no chance) instead of falling straight into the water, which stays open to
        // the right of the last stretch, past the falling planks. They stand well above a
        // plank, so that a rider on one cannot roll over them.
        for (int side = -1; side <= 1; side += 2) {
            if (i == 5 && side > 0) continue;
            dress(box(s, numbered(side < 0 ? "kerbL" : "kerbR", i), {0.4f, 0.9f, 32},
                      palette::kMarker,
                      {.parent = &track,
                       .position = {8.2f * static_cast<float>(side), 4.95f, z},
                       .tag = "Ground"}),
                  models::courseKerb());
        }
    }
    // A buffer across the foot of the course, between the ship's bow and the rider: a rider
    // turned round rolls up against it (ground, so it costs no chance) instead of into the
    // ship's railings, turrets and raiders.
    dress(box(s, "courseBuffer", {16.8f, 0.6f, 0.4f}, palette::kMarker,
              {.parent = &track, .position = {0, 4.8f, 41}, .tag = "Ground"}),
          models::courseBuffer());
    // Each gate takes the whole width of the track, between posts a little in from its
    // edges: a child steering for a post stays clear of the water on the open stretch.
    course(parts, root, "board", gates, {16, 5, 2}, 12.0f);
    return track;
}

// The swipe-up stop: at the tutorial spot the rider stops until it swipes up (or presses Jump),
// while the "Swipe up" hint shows.
void swipeUpStop(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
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
}

// Pieces that drop away a moment after the rider touches them.
void fallingPlanks(MissionParts& parts, GameObject& track) {
    Scene& s = *parts.scene;
    for (int i = 0; i < 3; ++i) {
        GameObject& piece =
            box(s, numbered("fallingPlank", i + 1), {16, 0.4f, 3}, palette::kSand,
                {.parent = &track, .position = {0, 4.7f, 130.0f + 40.0f * i}, .tag = "Ground"});
        dress(piece, models::fallingPlank());
        piece.addComponent<Rigidbody>(RigidbodyDef{.mass = 20.0f, .isKinematic = true});
        auto& vanish = piece.addComponent<destroySelf>();
        vanish.waitingTimeToHide = 3.0f;
        vanish.setEnabled(false);
        piece.addComponent<kinFalse>().kinFalseTime = 0.5f;
    }
}

// Cars that cross the track once, from a pad off its left edge to one off its right, when
// the rider comes near. The mover stands on the middle of the course some way before the
// car's lane, so that a rider anywhere across the course sets it off some fifteen to
// eighteen metres before the lane: a rider on its way sees the car cross ahead and passes
// behind it; one that comes down the right-hand side, or dawdles into the lane, is caught.
// Crossing once, a car does not catch again a rider put back at the gate before it.
void crossingCars(MissionParts& parts, GameObject& track) {
    Scene& s = *parts.scene;
    constexpr float kCarLeadIn = 8.0f;  // metres from the mover back to the car's lane
    for (int i = 0; i < 2; ++i) {
        const float lane = 100.0f + 64.0f * i;
        for (int side = -1; side <= 1; side += 2) {
            dress(box(s, numbered(side < 0 ? "carPadL" : "carPadR", i + 1), {4.6f, 1, 5},
                      palette::kDeck,
                      {.parent = &track,
                       .position = {10.7f * static_cast<float>(side), 4.5f, lane},
                       .tag = "Ground"}),
                  models::carPad());
        }
        model(s, numbered("carLane", i + 1), models::carLane(),
              {.parent = &track, .position = {0, 4.51f, lane}});
        GameObject& car = object(s, numbered("crossingCar", i + 1),
                                 {.parent = &track, .position = {0, 5, lane - kCarLeadIn}});
        // The body first: the mover marks its first child as the hazard while it runs.
        dress(box(s, numbered("carBody", i + 1), {3.5f, 1.2f, 2}, palette::kEnemy,
                  {.parent = &car, .position = {-11, 0.6f, kCarLeadIn}}),
              models::carBody());
        for (int w = 0; w < 2; ++w) {
            auto& spin = model(s, numbered("carWheel", w + 1), models::carWheels(),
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
}

// A barrier arm over the right-hand half of the fifth stretch, where riders come at speed:
// it swings down across that half and up again, so a rider who keeps left rides past it
// and one who comes down the right may meet it lowered.
void barrier(MissionParts& parts, GameObject& track) {
    Scene& s = *parts.scene;
    GameObject& pivot =
        object(s, "barrierPivot", {.parent = &track, .position = {8.6f, 5.4f, 196}});
    dress(box(s, "barrierPost", {0.4f, 1.8f, 0.4f}, palette::kMetal,
              {.parent = &track, .position = {8.6f, 5.4f, 196}}),
          models::barrierPost());
    dress(box(s, "barrierArm", {7, 0.3f, 0.3f}, Color{0.9f, 0.2f, 0.15f, 1.0f},
              {.parent = &pivot, .position = {-3.7f, 0, 0}}),
          models::barrierArm());
    auto& swing = holdUntilPlay(parts, pivot.addComponent<tweenRotateHandler>());
    swing.objectAxis = tweenRotateHandler::rotateAixs::z;
    swing.rotationValues = {0, 0, -80};  // raised: the free end up
    swing.timeValue = 2.0f;
}

// Water under and round the course: the ride ends there.
void courseWater(MissionParts& parts, GameObject& root) {
    GameObject& water = object(*parts.scene, "courseWater",
                               {.parent = &root, .position = {0, 1, 150}, .tag = "water"});
    water.setLayer(kWaterLayer);
    water.addComponent<BoxCollider>(BoxColliderDef{.size = {200, 1, 260}, .isTrigger = true});
    water.addComponent<fx::WaterSplash>();
}

}  // namespace

void level4(MissionParts& parts, GameObject& root) {
    deckRaiders(parts, root);
    boardRider(parts, root);
    GameObject& track = boardTrack(parts, root);
    swipeUpStop(parts, root);
    fallingPlanks(parts, track);
    crossingCars(parts, track);
    barrier(parts, track);
    courseWater(parts, root);
    finish(parts, root, 4, {0, 4.5f, 262});
}

}  // namespace tw::scenes
