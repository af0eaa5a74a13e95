// Level 3, at the machine gun: round the air carrier.
#include "game/scenes/levels.h"

#include <vector>

#include "engine/render/mesh.h"
#include "game/control/loop_rotate.h"
#include "game/models/ships.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// --- Level 3: round the carrier, the machine gun downs boats and helicopters. The raiders
// close in to within reach of the gun position and fire at it, so a gunner who does not
// fire back loses it. Their guns are steady (a tight spread, small hits), so the damage the
// gun position takes follows how long the raiders live rather than lucky misses: a gunner
// who downs them one after another ends with some twenty hit points to spare, one who is late
// to aim or fires at nothing gives them the seconds that take the rest.
constexpr EnemyArms kRaiderArms{
    .hitPoints = 1000, .range = 50.0f, .damage = 2.0f, .fireRate = 1.0f, .spreadDegrees = 0.5f};

}  // namespace

void level3(MissionParts& parts, GameObject& root) {
    GameObject& carrier = airCarrier(parts, root, kCarrierArea);
    std::vector<GameObject*> boats;
    GameObject& radar = model(*parts.scene, "carrierRadar", models::carrierRadar(),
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

}  // namespace tw::scenes
