// Level 2, at the wheel: the patrol boats among the islands.
#include "game/scenes/levels.h"

#include <array>
#include <utility>
#include <vector>

#include "game/control/boat_phy.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/world_props.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// --- Level 2: out between the islands, the gunner sinks the patrol boats. Four patrols, each
// near a sand bank, hit back hard enough that a driver who lingers under their guns or turns
// the wrong way near a bank loses the ship; three sunk win.
constexpr EnemyArms kPatrolArms{
    .hitPoints = 220, .range = 45.0f, .damage = 3.0f, .fireRate = 2.0f, .spreadDegrees = 2.0f};

}  // namespace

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
    openSeaEnding(parts, root, 2,
                  {.gullsOver = kBoatArea,
                   .boats = std::move(boats),
                   .cratesAt = kBoatArea + Vec3{-50, 0, -105},
                   .crates = 4,
                   .finishAt = kBoatArea + Vec3{0, 0, 160}});
}

}  // namespace tw::scenes
