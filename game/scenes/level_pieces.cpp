/*
 * Builds the scene pieces that several levels have in common. Each function adds named objects
 * under a level's root or wires up ones already made, and the components attached there do the
 * work during play. The finish gate is also registered with the mission controller, which makes
 * the order of calls matter. openSeaEnding makes no objects itself but runs the gull, crate and
 * finish builders in turn with one struct's values.
 */
#include "game/scenes/level_pieces.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "game/characters/next_enemy.h"
#include "game/control/emission_handler.h"
#include "game/effects/gull_flock.h"
#include "game/mission/game_controler.h"
#include "game/objectives/final_point.h"
#include "game/objectives/player_death.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "kits/fx/water_splash.h"

namespace tw::scenes {

std::string numbered(const std::string& stem, int n) {
    return stem + std::to_string(n);
}

// level only goes into the name; the slot in levelFinalPoints comes from the append, so a skipped
// or repeated call shifts the index of every later gate.
GameObject& finish(MissionParts& parts, GameObject& root, int level, Vec3 at) {
    GameObject& g = checkpoint(parts, root, numbered("finish", level), at, {14, 8, 3});
    g.addComponent<finalPoint>();
    g.setActive(false);
    parts.controller->levelFinalPoints.emplace_back(g);
    return g;
}

void seaGulls(MissionParts& parts, GameObject& root, Vec3 centre,
              const std::vector<GameObject*>& masts) {
    GameObject& g = object(*parts.scene, "seaGulls", {.parent = &root, .position = centre});
    auto& gulls = g.addComponent<GullFlock>();
    gulls.flight.count = 24;
    // The flight box reaches from 9 - 3 = 6 to 9 + 3 = 12 in height, so the mast height of 8 lies
    // inside it.
    gulls.flight.center = {0.0f, 9.0f, 0.0f};
    gulls.flight.halfExtent = {60.0f, 3.0f, 80.0f};
    gulls.mastHeight = 8.0f;
    for (GameObject* m : masts)
        gulls.masts.emplace_back(m);
}

void driftingCrates(MissionParts& parts, GameObject& root, Vec3 centre, int count) {
    for (int i = 0; i < count; ++i) {
        // A turn of 2.4 radians, about 137 degrees, keeps neighbouring crates apart, and the ring
        // also slides 4 along x per crate. Crate 0 lands at (12, 0.5, 0) from centre, crate 1 at
        // about (-4.8, 0.5, 8.1).
        const float a = 2.4f * static_cast<float>(i);
        floatingCrate(parts, root, numbered("driftCrate", i + 1),
                      centre + Vec3{12.0f * std::cos(a) + 4.0f * static_cast<float>(i), 0.5f,
                                    12.0f * std::sin(a)});
    }
}

// Both objects must exist already. For three in a row, chain(a, b) and chain(b, c) leave only a
// active.
void chain(GameObject& first, GameObject& then) {
    then.setActive(false);
    first.addComponent<nextEnemy>().nextObject = then;
}

GameObject& blinkingLight(MissionParts& parts, GameObject& parent, const std::string& name,
                          Vec3 at) {
    GameObject& g = shape(*parts.scene, name, Mesh::sphere(0.35f), Color{1, 0.2f, 0.1f, 1},
                          {.parent = &parent, .position = at});
    g.addComponent<emissionHandler>();
    return g;
}

void seaAround(MissionParts& parts, GameObject& root, Vec3 centre) {
    Scene& s = *parts.scene;
    // The box is 1 high and centred 0.5 down, so its top face lies exactly at centre's height.
    GameObject& surface = object(
        s, "seaSurface", {.parent = &root, .position = centre + Vec3{0, -0.5f, 0}, .tag = "water"});
    surface.setLayer(kWaterLayer);
    auto& solid = surface.addComponent<BoxCollider>(BoxColliderDef{.size = {300, 1, 300}});
    GameObject& splash = shape(s, "waterSplash", Mesh::sphere(1.5f), Color{0.8f, 0.9f, 1, 0.8f},
                               {.parent = &root, .active = false});
    // Centred 0.5 up, this box fills the unit of height resting on the solid surface, so a falling
    // body enters the trigger before it lands.
    GameObject& fall =
        object(s, "seaFall", {.parent = &root, .position = centre + Vec3{0, 0.5f, 0}});
    fall.setLayer(kWaterLayer);
    fall.addComponent<BoxCollider>(BoxColliderDef{.size = {300, 1, 300}, .isTrigger = true});
    fall.addComponent<fx::WaterSplash>();
    auto& death = fall.addComponent<playerDeath>();
    death.waterCollider = solid;
    death.waterSplash = splash;
}

// Because this calls finish, it is bound by the same rule of one call per level, in level order.
void openSeaEnding(MissionParts& parts, GameObject& root, int level, const OpenSeaEnding& end) {
    seaGulls(parts, root, end.gullsOver, end.boats);
    driftingCrates(parts, root, end.cratesAt, end.crates);
    finish(parts, root, level, end.finishAt);
    seaEdgeMarks(parts, root);
}

}  // namespace tw::scenes
