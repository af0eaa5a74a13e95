// Level 1, on foot: the stern deck of the battleship under attack, and the opening animation
// that comes before it.
#include "game/scenes/levels.h"

#include <array>

#include "engine/render/mesh.h"
#include "game/characters/figure_look.h"
#include "game/mission/game_controler.h"
#include "game/objectives/tag_scrript.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/scene_kit.h"
#include "kits/motion/move_and_rotate.h"

namespace tw::scenes {

namespace {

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

}  // namespace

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

}  // namespace tw::scenes
