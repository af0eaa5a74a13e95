// Level 1, on foot: the stern deck of the battleship under attack, and the opening animation
// that comes before it.
#include "game/scenes/levels.h"

#include <array>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/characters/figure_look.h"
#include "game/control/move_tween.h"
#include "game/mission/game_controler.h"
#include "game/mission/stage_camera.h"
#include "game/models/aircraft.h"
#include "game/models/boats.h"
#include "game/models/props.h"
#include "game/objectives/tag_scrript.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/scene_kit.h"
#include "kits/motion/move_and_rotate.h"

namespace tw::scenes {

namespace {

// Where the landing party of level 1 comes aboard, along the ship (z, metres): by the
// boarding ropes on both sides, ahead of the bridge, where its troops then stand on the deck
// (the first two at play, the others as those fall).
constexpr float kBoardingZ = 32.0f;
constexpr Vec3 kTroopAboardAt[4] = {
    {-4.5f, 4.5f, 30.0f}, {-1.5f, 4.5f, 28.0f}, {1.5f, 4.5f, 30.0f}, {4.5f, 4.5f, 28.0f}};

// The deck hints of level 1 ("tag1" to "tag8", grown by tagScrript when play begins and
// shrunk again 4 seconds later): yellow arrows laid on the deck, four up each side of the
// bridge from the gunner towards the troops beyond it, which the bridge hides at the start.
void deckHints(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
    GameObject& hints = object(s, "tagHints", {.parent = &root});
    hints.addComponent<tagScrript>();
    for (int i = 0; i < 8; ++i) {
        const float side = i < 4 ? -1.0f : 1.0f;
        const float z = -20.0f + 8.0f * static_cast<float>(i % 4);
        // A flat chevron pointing ahead (+z): two bars meeting at its tip.
        GameObject& arrow =
            object(s, numbered("tag", i + 1),
                   {.parent = &hints, .position = {5.5f * side, 4.56f, z}, .scale = Vec3{0.0f}});
        for (int bar = -1; bar <= 1; bar += 2) {
            shape(s, numbered(bar < 0 ? "tagBarL" : "tagBarR", i + 1),
                  Mesh::box({0.35f, 0.08f, 1.8f}), palette::kMarker,
                  {.parent = &arrow,
                   .position = {0.55f * static_cast<float>(bar), 0, -0.55f},
                   .euler = {0, -35.0f * static_cast<float>(bar), 0}});
        }
    }
}

// The opening animation of level 1, its stages as the controller shows them:
//   0 and 1 (0 to 18 s): a landing craft comes down the port side under a helicopter and
//     stops alongside by the boarding rope ahead of the bridge; seen from behind the craft.
//   2 (18 to 32 s): the troops climb the hull from the craft, the first coming over the rail
//     as the stage fades; seen from the sea.
//   3 (32 to 38 s): the view over the deck from above the bow: the landing party stands
//     ahead of the bridge, the gunner on the stern.
// Each stage carries its own camera, which takes the view while the stage shows.
constexpr Vec3 kLandingCraftStart{-13.0f, 0.5f, 125.0f};
constexpr Vec3 kLandingCraftAlongside{-13.0f, 0.5f, kBoardingZ + 1.0f};
constexpr float kLandingCraftSeconds = 15.0f;
constexpr Vec3 kEscortStart{-28.0f, 16.0f, 112.0f};
constexpr Vec3 kEscortHover{-22.0f, 11.0f, kBoardingZ - 8.0f};
// The alarm lights on the front corners of the bridge's roof (the bridge is 8 wide, 10 long,
// its roof 10.5 up and its front 3 ahead of amidships).
constexpr Vec3 kAlarmLightAt[2] = {{-3.4f, 10.85f, 3.6f}, {3.4f, 10.85f, 3.6f}};
// The troops climb the hull's port side by the rope one behind the other, 0.3 m a second
// from the start of their stage; the first stands level with the deck (4.5 m) when the
// stage's fade begins (12 s in), the others follow 0.45 m lower each.
constexpr Vec3 kClimberStart{-8.6f, 0.9f, kBoardingZ + 2.5f};

// A camera of one stage of the opening, tagged as the main one: while its stage shows it
// takes the view (StageCamera).
GameObject& stageCamera(Scene& s, const std::string& name, GameObject& stage, Vec3 at, Vec3 euler) {
    GameObject& g =
        object(s, name, {.parent = &stage, .position = at, .euler = euler, .tag = "MainCamera"});
    g.addComponent<Camera>().fieldOfView = 55.0f;
    g.addComponent<StageCamera>();
    return g;
}

// A figure of the landing party, as the troops of the level look.
GameObject& landingFigure(Scene& s, const std::string& name, GameObject& parent, Vec3 at) {
    GameObject& t = object(s, name, {.parent = &parent, .position = at, .euler = {0, 180, 0}});
    buildFigure(t, {.body = palette::kEnemy,
                    .headgearColor = palette::kMetal,
                    .headgear = Headgear::Helmet,
                    .squareBody = true});
    return t;
}

GameObject& landingCraftHull(Scene& s, const std::string& name, GameObject& parent, Vec3 at) {
    GameObject& craft =
        box(s, name, {5, 2, 10}, palette::kEnemy, {.parent = &parent, .position = at});
    dress(craft, models::landingCraft());
    // A ramp at its bow, lowered towards the ship once it lies alongside.
    box(s, name + "Ramp", {4.4f, 0.3f, 2.5f}, palette::kMetal,
        {.parent = &craft, .position = {0, 1.1f, -5.2f}, .euler = {-20, 0, 0}});
    return craft;
}

}  // namespace

// --- Level 1: troops land on the battleship and attack the gunner on the stern deck, two at
// first and two more as those fall. They come aboard by the boarding ropes ahead of the bridge
// in the opening animation, and stand there, with the alarm on the bridge, when play begins;
// the deck's hints then show the ways round the bridge to them.
void level1(MissionParts& parts, GameObject& root) {
    GameObject& aboard = object(*parts.scene, "troopsAboard", {.parent = &root, .active = false});
    parts.openingFollowUp = &aboard;
    std::array<GameObject*, 4> troops{};
    for (int i = 0; i < 4; ++i)
        troops[i] = &troop(parts, aboard, numbered("landedTroop", i + 1), kTroopAboardAt[i]);
    chain(*troops[0], *troops[2]);
    chain(*troops[1], *troops[3]);
    for (int i = 0; i < 2; ++i) {
        model(*parts.scene, numbered("boardingRope", i + 1), models::boardingRope(),
              {.parent = &root, .position = {8.2f * (i ? 1.0f : -1.0f), 2, kBoardingZ}});
    }
    deckHints(parts, root);
    seaAround(parts, root, {0, 0, 0});
    finish(parts, root, 1, {0, 4.5f, -38});
}

void openingAnimation(MissionParts& parts) {
    Scene& s = *parts.scene;
    gameControler& c = *parts.controller;
    GameObject& anim = object(s, "openingAnimation", {.active = false});
    c.levelAnimations = {anim};

    // Stages 0 and 1: the craft and its escort come in. The camera rides behind the craft,
    // a little out to sea, looking past it along the ship's side.
    GameObject& craft = landingCraftHull(s, "landingCraft", anim, kLandingCraftStart);
    auto& sail = craft.addComponent<moveTween>();
    sail.pos = kLandingCraftAlongside;
    sail.timeTaken = kLandingCraftSeconds;
    sail.movement = moveTween::movementType::linear;
    stageCamera(s, "approachCamera", craft, {-8, 8, 24}, {10, 165, 0});
    GameObject& heli = object(s, "escortHelicopter", {.parent = &anim, .position = kEscortStart});
    // It flies towards -z: the body turned round to lead with its nose.
    model(s, "escortBody", models::helicopterBody(), {.parent = &heli, .euler = {0, 180, 0}});
    GameObject& rotor = model(s, "escortRotor", models::helicopterRotor(),
                              {.parent = &heli, .position = {0, 1.5f, 0}});
    rotor.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, 720, 0};
    auto& fly = heli.addComponent<moveTween>();
    fly.pos = kEscortHover;
    fly.timeTaken = kLandingCraftSeconds + 1.0f;
    fly.movement = moveTween::movementType::linear;

    // Stage 2: up the hull from the craft alongside, seen from the sea off the port bow.
    GameObject& climb = object(s, "troopsClimbing", {.parent = &anim, .active = false});
    landingCraftHull(s, "landingCraftAlongside", climb, kLandingCraftAlongside);
    for (int i = 0; i < 3; ++i) {
        GameObject& t = landingFigure(s, numbered("climber", i + 1), climb,
                                      kClimberStart + Vec3{0, -0.45f * i, -2.5f * i});
        t.transform().setEulerAngles({0, 90, 0});  // facing the hull
        t.addComponent<MoveAndRotate>().moveUnitsPerSecond = {0, 0.3f, 0};
    }
    stageCamera(s, "climbCamera", climb, {-27, 6.5f, 47}, {7, 129, 0});

    // Stage 3: the view over the deck from above the bow, turning slowly.
    GameObject& view = object(s, "deckView", {.parent = &anim, .active = false});
    for (int i = 0; i < 2; ++i)
        landingFigure(s, numbered("boarder", i + 1), view, kTroopAboardAt[i]);
    GameObject& viewCam = stageCamera(s, "deckViewCamera", view, {6, 20, 62}, {28, 186, 0});
    viewCam.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, -2, 0};

    // Shown when play begins: the troops aboard and the alarm on the bridge.
    GameObject& aboard = *parts.openingFollowUp;
    for (int i = 0; i < 2; ++i)
        blinkingLight(parts, aboard, numbered("alarmLight", i + 1), kAlarmLightAt[i]);
    c.levelObjects = {craft, heli, climb, view, aboard, *parts.battleship};
}

}  // namespace tw::scenes
