// Level 8, at the wheel: the final course through the islands to the fort, and its battle.
#include "game/scenes/levels.h"

#include <array>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/objectives/guarded_checkpoint.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// --- Level 8: the final course through the islands, then the battle at the fort. The last
// gate, at the fort's harbour mouth, is held shut by a boom while the fort's guards are there:
// the three guard boats and the two guns on the shore. The boat's gunner sinks them as the
// driver keeps near enough and out of their crossfire; then the boom goes and the gate wins.
// The guards are tougher and shoot faster than a patrol, so a boat that sits still under their
// guns sinks.
constexpr EnemyArms kFortGuardArms{
    .hitPoints = 200, .range = 45.0f, .damage = 1.0f, .fireRate = 2.4f, .spreadDegrees = 3.0f};
constexpr EnemyArms kFortGunArms{
    .hitPoints = 200, .range = 40.0f, .damage = 1.5f, .fireRate = 0.9f, .spreadDegrees = 2.0f};
// Over the fort, its gun reaching the water round the gate.
constexpr EnemyArms kFortHelicopterArms{
    .hitPoints = 80, .range = 40.0f, .damage = 1.5f, .fireRate = 1.0f};
constexpr Vec3 kFortGate{0, 0, 150};  // from kBoatArea: off the fort's shore, between the guards

// The boom across the fort's gate, and the orders on screen while it holds the gate shut.
void holdTheGateShut(MissionParts& parts, GameObject& root, GameObject& gate,
                     const std::vector<GameObject*>& guards) {
    Scene& s = *parts.scene;
    GameObject& boom = box(s, "fortBoom", {14, 0.6f, 0.6f}, palette::kEnemy,
                           {.parent = &gate, .position = {0, 1.0f, 0}});
    for (int i = 0; i < 3; ++i) {
        box(s, numbered("fortBoomBand", i + 1), {1.2f, 0.65f, 0.65f}, Color{1, 1, 1, 1},
            {.parent = &boom, .position = {-4.0f + 4.0f * static_cast<float>(i), 0, 0}});
    }
    GameObject& words = canvas(s, "fortOrdersCanvas", 8);
    words.transform().setParent(&root.transform(), false);
    GameObject& orders =
        label(words, "fortOrdersText", "Sink the fort's guards!", {0, 150}, {800, 80}, 48)
            .gameObject();
    orders.setActive(false);
    auto& held = gate.addComponent<GuardedCheckpoint>();
    held.barrier = boom;
    held.orders = orders;
    for (GameObject* g : guards)
        held.guards.emplace_back(*g);
}

}  // namespace

void level8(MissionParts& parts, GameObject& root) {
    // The fort stands on the plateau instead of a hill and huts; its keep holds the beacon.
    GameObject& fort = island(parts, root, "fortIsland", kBoatArea + Vec3{0, 0, 200}, 35.0f,
                              {.hill = false, .huts = 0, .clearFrom = 0.5f});
    scenes::fort(parts, fort);
    blinkingLight(parts, fort, "fortBeacon", {0, 10, 0});
    std::array<Vec3, 6> gates{};
    std::vector<GameObject*> boats;
    for (int i = 0; i < 5; ++i) {
        // Left and right of the way north, the last in the middle, out of the guards' reach.
        gates[i] =
            kBoatArea + Vec3{i == 4 ? 0.0f : (i % 2 ? -20.0f : 20.0f), 0, -70.0f + 42.0f * i};
        buoy(parts, root, numbered("finalBuoyL", i + 1), gates[i] + Vec3{-7, 0, 0});
        buoy(parts, root, numbered("finalBuoyR", i + 1), gates[i] + Vec3{7, 0, 0});
    }
    gates[5] = kBoatArea + kFortGate;
    GameObject& course8 = course(parts, root, "final", gates);
    sandBank(parts, root, "finalBank1", kBoatArea + Vec3{-45, 0, 0}, {10, 1, 12});
    sandBank(parts, root, "finalBank2", kBoatArea + Vec3{45, 0, 80}, {10, 1, 12});
    // Two guard boats off the fort, wide apart so that a driver can take them one at a time,
    // and a third that puts out from the fort when the first is sunk.
    constexpr std::array<Vec3, 3> guardRings{Vec3{-45, 0, 145}, Vec3{45, 0, 145}, Vec3{0, 0, 128}};
    for (int i = 0; i < 3; ++i) {
        PathContainer& patrol = ringPath(parts, &root, numbered("fortGuardRoute", i + 1),
                                         kBoatArea + guardRings[i], 12.0f, 8);
        boats.push_back(
            &enemyBoat(parts, root, numbered("fortGuard", i + 1), patrol, 6.0f, kFortGuardArms));
    }
    chain(*boats[0], *boats[2]);
    std::vector<GameObject*> guards = boats;
    for (int i = 0; i < 2; ++i) {
        guards.push_back(&tank(parts, root, numbered("fortGun", i + 1),
                               kBoatArea + Vec3{i ? 14.0f : -14.0f, 3.5f, 175}, kFortGunArms));
    }
    holdTheGateShut(parts, root, course8.transform().child(5).gameObject(), guards);
    seaGulls(parts, root, kBoatArea + Vec3{0, 0, 100}, boats);
    driftingCrates(parts, root, kBoatArea + Vec3{-55, 0, -100}, 4);
    PathContainer& sky =
        ringPath(parts, &root, "fortHeliRoute", kBoatArea + Vec3{0, 25, 190}, 35.0f, 10);
    helicopter(parts, root, "fortHelicopter", sky, 10.0f, kFortHelicopterArms);
    finish(parts, root, 8, kBoatArea + kFortGate);
    seaEdgeMarks(parts, root);
}

}  // namespace tw::scenes
