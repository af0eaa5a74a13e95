// Level 6, at the machine gun: round the tank island.
#include "game/scenes/levels.h"

#include <vector>

#include "engine/render/mesh.h"
#include "game/control/tween_rotate_handler.h"
#include "game/models/props.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// --- Level 6: the second path, round the tank island, with more boats and a helicopter. The
// tanks' guns reach the path, so the gun position is under fire all the way round, and a
// gunner who is slow to down the guard boats loses it. As on level 3 every gun hits often
// and lightly, so that what decides is the time each enemy is left firing, not the luck of
// a few heavy shells.
constexpr EnemyArms kIslandTankArms{
    .hitPoints = 650, .range = 125.0f, .damage = 2.0f, .fireRate = 0.62f, .spreadDegrees = 0.3f};
constexpr EnemyArms kIslandGuardArms{
    .hitPoints = 650, .range = 50.0f, .damage = 1.0f, .fireRate = 2.4f, .spreadDegrees = 0.5f};

}  // namespace

void level6(MissionParts& parts, GameObject& root) {
    GameObject& land = island(parts, root, "tankIsland", kIslandArea, 45.0f);
    mast(parts, land, "islandRadarMast", {20, 3.5f, -20}, 5.0f);
    GameObject& dish = model(*parts.scene, "islandRadar", models::radarAntenna(),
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
    mast(parts, land, "islandBeaconMast", {0, 3.5f, 0}, 8.5f);
    blinkingLight(parts, land, "islandBeacon", {0, 12, 0});
    finish(parts, root, 6, kIslandArea + Vec3{0, 4, 60});
}

}  // namespace tw::scenes
