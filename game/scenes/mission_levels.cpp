// The eight level roots under "levelsParent", in level order, each holding what its mission
// needs, and the opening animation of level 1. One small builder per level.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/core/level_table.h"
#include "game/effects/gull_flock.h"
#include "game/mission/game_controler.h"
#include "game/scenes/actors.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "kits/motion/move_and_rotate.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

std::string numbered(const std::string& stem, int n) {
    return stem + std::to_string(n);
}

// The finish object of a level (levelFinalPoints, index level - 1): a gate at the course's
// end, or for a kill-target level a marker nobody needs to reach.
GameObject& finish(MissionParts& parts, GameObject& root, int level, Vec3 at) {
    GameObject& g = checkpoint(parts, root, numbered("finish", level), at, {14, 8, 3});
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

// Crates adrift round `centre`, for the boat levels.
void driftingCrates(MissionParts& parts, GameObject& root, Vec3 centre, int count) {
    for (int i = 0; i < count; ++i) {
        const float a = 2.4f * static_cast<float>(i);
        floatingCrate(parts, root, numbered("driftCrate", i + 1),
                      centre + Vec3{12.0f * std::cos(a) + 4.0f * static_cast<float>(i), 0.5f,
                                    12.0f * std::sin(a)});
    }
}

// --- Level 1: troops land on the battleship and attack the gunner on the stern deck.
void level1(MissionParts& parts, GameObject& root) {
    for (int i = 0; i < 4; ++i) {
        const float x = -4.5f + 3.0f * static_cast<float>(i);
        troop(parts, root, numbered("landedTroop", i + 1), {x, 4.5f, 30.0f - 2.0f * (i % 2)});
    }
    // Ropes the troops came up by, over the bow's rail.
    for (int i = 0; i < 2; ++i) {
        shape(*parts.scene, numbered("boardingRope", i + 1), Mesh::cylinder(0.05f, 6.0f),
              palette::kSand, {.parent = &root, .position = {8.2f * (i ? 1.0f : -1.0f), 2, 34}});
    }
    finish(parts, root, 1, {0, 4.5f, -38});
}

// --- Level 2: out between the islands, the gunner sinks the patrol boats.
void level2(MissionParts& parts, GameObject& root) {
    island(parts, root, "westIsland", kBoatArea + Vec3{-60, 0, 0}, 25.0f);
    island(parts, root, "eastIsland", kBoatArea + Vec3{60, 0, 30}, 20.0f);
    island(parts, root, "northIsland", kBoatArea + Vec3{0, 0, 110}, 30.0f);
    sandBank(parts, root, "sandBank1", kBoatArea + Vec3{-25, -0.2f, -20}, {12, 1, 18});
    sandBank(parts, root, "sandBank2", kBoatArea + Vec3{30, -0.2f, -40}, {10, 1, 10});
    sandBank(parts, root, "sandBank3", kBoatArea + Vec3{0, -0.2f, 60}, {20, 1, 8});
    std::vector<GameObject*> boats;
    for (int i = 0; i < 3; ++i) {
        PathContainer& patrol =
            ringPath(parts, &root, numbered("patrolRoute", i + 1),
                     kBoatArea + Vec3{-40.0f + 40.0f * i, 0, 20.0f + 15 * i}, 15.0f, 8);
        boats.push_back(&enemyBoat(parts, root, numbered("patrolBoat", i + 1), patrol));
    }
    seaGulls(parts, root, kBoatArea, boats);
    driftingCrates(parts, root, kBoatArea + Vec3{0, 0, -95}, 4);
    finish(parts, root, 2, kBoatArea + Vec3{0, 0, 160});
}

// --- Level 3: round the carrier, the machine gun downs boats and helicopters.
void level3(MissionParts& parts, GameObject& root) {
    airCarrier(parts, root, kCarrierArea);
    std::vector<GameObject*> boats;
    for (int i = 0; i < 3; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("raiderRoute", i + 1),
                                         kCarrierArea + Vec3{0, 0, 0}, 95.0f + 12.0f * i, 12);
        boats.push_back(&enemyBoat(parts, root, numbered("raiderBoat", i + 1), patrol, 5.0f + i));
    }
    seaGulls(parts, root, kCarrierArea, boats);
    for (int i = 0; i < 2; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("heliRoute", i + 1),
                                         kCarrierArea + Vec3{0, 25.0f + 5 * i, 0}, 80.0f, 10);
        helicopter(parts, root, numbered("attackHelicopter", i + 1), patrol);
    }
    finish(parts, root, 3, kCarrierArea + Vec3{0, 6, -60});
}

// --- Level 4: a deck assault, then the board course over the water beyond the bow.
void level4(MissionParts& parts, GameObject& root) {
    for (int i = 0; i < 2; ++i)
        troop(parts, root, numbered("deckRaider", i + 1), {-2.0f + 4.0f * i, 4.5f, 20});
    GameObject& course = object(*parts.scene, "boardCourse", {.parent = &root});
    for (int i = 0; i < 6; ++i) {
        box(*parts.scene, numbered("courseTrack", i + 1), {8, 1, 30}, palette::kDeck,
            {.parent = &course, .position = {0, 4, 55.0f + 32.0f * i}, .tag = "Ground"});
        checkpoint(parts, course, numbered("boardCheckpoint", i + 1), {0, 4.5f, 60.0f + 32.0f * i});
    }
    finish(parts, root, 4, {0, 4.5f, 250});
}

// --- Level 5: a checkpoint course through buoys, past enemy boats, sand banks and a whirlpool.
void level5(MissionParts& parts, GameObject& root) {
    for (int i = 0; i < 6; ++i) {
        const Vec3 gate = kBoatArea + Vec3{(i % 2 ? 25.0f : -25.0f), 0, -80.0f + 45.0f * i};
        buoy(parts, root, numbered("buoyL", i + 1), gate + Vec3{-7, 0, 0});
        buoy(parts, root, numbered("buoyR", i + 1), gate + Vec3{7, 0, 0});
        checkpoint(parts, root, numbered("buoyCheckpoint", i + 1), gate);
    }
    sandBank(parts, root, "courseBank1", kBoatArea + Vec3{0, -0.2f, -40}, {14, 1, 10});
    sandBank(parts, root, "courseBank2", kBoatArea + Vec3{0, -0.2f, 50}, {14, 1, 10});
    GameObject& whirlpool = shape(*parts.scene, "whirlpool", Mesh::cylinder(9.0f, 0.2f),
                                  Color{0.05f, 0.15f, 0.35f, 1.0f},
                                  {.parent = &root, .position = kBoatArea + Vec3{-45, 0.05f, 20}});
    whirlpool.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, 90, 0};
    std::vector<GameObject*> boats;
    for (int i = 0; i < 2; ++i) {
        PathContainer& patrol =
            ringPath(parts, &root, numbered("courseGuardRoute", i + 1),
                     kBoatArea + Vec3{40.0f - 80.0f * i, 0, 30.0f * i}, 18.0f, 8);
        boats.push_back(&enemyBoat(parts, root, numbered("courseGuard", i + 1), patrol));
    }
    seaGulls(parts, root, kBoatArea, boats);
    driftingCrates(parts, root, kBoatArea + Vec3{-10, 0, -100}, 3);
    finish(parts, root, 5, kBoatArea + Vec3{25, 0, 200});
}

// --- Level 6: the second path, round the tank island, with more boats.
void level6(MissionParts& parts, GameObject& root) {
    island(parts, root, "tankIsland", kIslandArea, 45.0f);
    std::vector<GameObject*> boats;
    for (int i = 0; i < 4; ++i) {
        const float x = -20.0f + 13.0f * static_cast<float>(i);
        tank(parts, root, numbered("islandTank", i + 1),
             kIslandArea + Vec3{x, 3.5f, (i % 2) * 15.0f});
    }
    for (int i = 0; i < 2; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("islandGuardRoute", i + 1),
                                         kIslandArea, 120.0f + 10.0f * i, 14);
        boats.push_back(&enemyBoat(parts, root, numbered("islandGuard", i + 1), patrol, 5.0f));
    }
    seaGulls(parts, root, kIslandArea, boats);
    finish(parts, root, 6, kIslandArea + Vec3{0, 4, 60});
}

// --- Level 7: on the harbour beside the ship, guards, prisoners and the person to protect.
void level7(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
    box(s, "harbourPier", {30, 1, 60}, palette::kSand,
        {.parent = &root, .position = {24, 3.5f, 0}, .tag = "Ground"});
    box(s, "prisonWalls", {12, 3, 0.5f}, palette::kMetal,
        {.parent = &root, .position = {28, 5.5f, 20}});
    for (int i = 0; i < 4; ++i)
        troop(parts, root, numbered("harbourGuard", i + 1), {18.0f + 4.0f * i, 4.5f, 12});
    for (int i = 0; i < 3; ++i) {
        GameObject& p = object(s, numbered("prisoner", i + 1),
                               {.parent = &root, .position = {24.0f + 3.0f * i, 4.5f, 24}});
        shape(s, "prisonerBody", Mesh::capsule(0.35f, 1.6f), Color{0.9f, 0.6f, 0.1f, 1.0f},
              {.parent = &p, .position = {0, 0.9f, 0}});
        parts.controller->randomPos.emplace_back(
            object(s, numbered("patrolPoint", i + 1),
                   {.parent = &root, .position = {20.0f + 5.0f * i, 4.5f, 18.0f + 4 * (i % 2)}}));
    }
    GameObject& vip = object(s, "protectedPerson", {.parent = &root, .position = {2, 4.5f, -25}});
    shape(s, "protectedBody", Mesh::capsule(0.4f, 1.7f), Color{0.2f, 0.3f, 0.9f, 1.0f},
          {.parent = &vip, .position = {0, 0.9f, 0}});
    finish(parts, root, 7, {24, 4.5f, -28});
}

// --- Level 8: the final course through the islands, then the battle at its end.
void level8(MissionParts& parts, GameObject& root) {
    island(parts, root, "fortIsland", kBoatArea + Vec3{0, 0, 200}, 35.0f);
    std::vector<GameObject*> boats;
    for (int i = 0; i < 5; ++i) {
        const Vec3 gate = kBoatArea + Vec3{(i % 2 ? -20.0f : 20.0f), 0, -70.0f + 45.0f * i};
        buoy(parts, root, numbered("finalBuoyL", i + 1), gate + Vec3{-7, 0, 0});
        buoy(parts, root, numbered("finalBuoyR", i + 1), gate + Vec3{7, 0, 0});
        checkpoint(parts, root, numbered("finalCheckpoint", i + 1), gate);
    }
    sandBank(parts, root, "finalBank1", kBoatArea + Vec3{-10, -0.2f, 0}, {10, 1, 12});
    sandBank(parts, root, "finalBank2", kBoatArea + Vec3{15, -0.2f, 80}, {10, 1, 12});
    for (int i = 0; i < 3; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("fortGuardRoute", i + 1),
                                         kBoatArea + Vec3{-30.0f + 30.0f * i, 0, 140}, 14.0f, 8);
        boats.push_back(&enemyBoat(parts, root, numbered("fortGuard", i + 1), patrol));
    }
    seaGulls(parts, root, kBoatArea + Vec3{0, 0, 100}, boats);
    driftingCrates(parts, root, kBoatArea + Vec3{0, 0, -90}, 4);
    PathContainer& sky =
        ringPath(parts, &root, "fortHeliRoute", kBoatArea + Vec3{0, 25, 170}, 50.0f, 10);
    helicopter(parts, root, "fortHelicopter", sky);
    finish(parts, root, 8, kBoatArea + Vec3{0, 0, 150});
}

// The opening animation of level 1: a landing craft nears the ship under a helicopter (stages
// 0 and 1 together), the troops climb aboard (stage 2), the view over the deck (stage 3).
void openingAnimation(MissionParts& parts) {
    Scene& s = *parts.scene;
    gameControler& c = *parts.controller;
    GameObject& anim = object(s, "openingAnimation", {.active = false});
    c.levelAnimations = {anim};
    GameObject& craft = box(s, "landingCraft", {5, 2, 10}, palette::kEnemy,
                            {.parent = &anim, .position = {0, 0.5f, 120}});
    craft.addComponent<MoveAndRotate>().moveUnitsPerSecond = {0, 0, -5};
    GameObject& heli = object(s, "escortHelicopter", {.parent = &anim, .position = {0, 30, 90}});
    shape(s, "escortBody", Mesh::capsule(1.2f, 7.0f), palette::kEnemy,
          {.parent = &heli, .euler = {90, 0, 0}});
    heli.addComponent<MoveAndRotate>().moveUnitsPerSecond = {0, 0, -6};
    GameObject& climb = object(s, "troopsClimbing", {.parent = &anim});
    for (int i = 0; i < 3; ++i) {
        GameObject& t =
            shape(s, numbered("climber", i + 1), Mesh::capsule(0.4f, 1.6f), palette::kEnemy,
                  {.parent = &climb, .position = {-8.6f, 0.5f + i, 32.0f - i}});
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
    for (int i = 0; i < 2; ++i) {
        shape(s, numbered("alarmLight", i + 1), Mesh::sphere(0.4f), Color{1, 0.1f, 0.1f, 1},
              {.parent = &alarm, .position = {6.0f * (i ? 1.0f : -1.0f), 11, 8}});
    }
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
