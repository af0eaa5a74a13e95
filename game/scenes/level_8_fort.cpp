// Level 8, at the wheel: the final course through the islands to the fort.
#include "game/scenes/levels.h"

#include <array>
#include <vector>

#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/world_props.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// --- Level 8: the final course through the islands, then the battle at the fort.
// The fort's guards are tougher and shoot faster than a patrol, so a boat that dawdles under
// their guns near the finish sinks; one that keeps going through the gates gets out.
constexpr EnemyArms kFortGuardArms{
    .hitPoints = 200, .range = 45.0f, .damage = 3.0f, .fireRate = 1.5f, .spreadDegrees = 3.0f};

}  // namespace

void level8(MissionParts& parts, GameObject& root) {
    // The fort stands on the plateau instead of a hill and huts; its keep holds the beacon.
    GameObject& fort = island(parts, root, "fortIsland", kBoatArea + Vec3{0, 0, 200}, 35.0f,
                              {.hill = false, .huts = 0, .clearFrom = 0.5f});
    scenes::fort(parts, fort);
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

}  // namespace tw::scenes
