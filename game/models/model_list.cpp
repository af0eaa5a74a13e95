/*
 * Gathers the models of the game into one table, pairing a name with a lazy model handle and a
 * vertex ceiling. The handles come from the same functions the game calls, so an entry stands for
 * the shared model and not a copy built for the table. Functions that take a size or a kind appear
 * once for each value listed, which is why one function can fill several rows. Nothing here counts
 * vertices: the ceilings are data for whoever walks the list.
 */
#include "game/models/model_list.h"

#include "game/models/aircraft.h"
#include "game/models/boats.h"
#include "game/models/figures.h"
#include "game/models/guns.h"
#include "game/models/harbour.h"
#include "game/models/islands.h"
#include "game/models/props.h"
#include "game/models/ships.h"
#include "game/models/vehicles.h"

namespace tw::models {

// The first call fills the list and later calls return the same one; C++ makes that first fill
// happen once even if threads race for it. For the sized props the argument matters as much as the
// name: gatePost(6.0f) gives the very handle a level gets when it asks for 6 m, while a height
// missing here goes unlisted. A new model needs a row of its own, since nothing registers itself.
const std::vector<ModelEntry>& allModels() {
    // Budgets: a small prop a few hundred vertices, a boat or vehicle a few thousand, the big
    // ships and the fort more: what a phone draws many of at once stays small.
    static const std::vector<ModelEntry> list = {
        {"playerBoatHull", playerBoatHull(), 3000},
        {"playerBoatGun", playerBoatGun(), 800},
        {"gunBoatHull", gunBoatHull(), 3000},
        {"gunBoatTrim1", gunBoatTrim(1), 1200},
        {"gunBoatTrim2", gunBoatTrim(2), 1200},
        {"machineGun", machineGun(), 1500},
        {"patrolBoatHull", patrolBoatHull(), 3000},
        {"patrolBoatMast", patrolBoatMast(), 400},
        {"landingCraft", landingCraft(), 1200},
        {"ferry", ferry(), 2000},
        {"battleship", battleship(), 12000},
        {"airCarrier", airCarrier(), 6000},
        {"carrierRadar", carrierRadar(), 600},
        {"parkedJet", parkedJet(), 1500},
        {"helicopterBody", helicopterBody(), 2500},
        {"helicopterRotor", helicopterRotor(), 400},
        {"tankBody", tankBody(), 2500},
        {"tankTurret", tankTurret(), 1500},
        {"carBody", carBody(), 1500},
        {"carWheels", carWheels(), 600},
        {"hoverBoard", hoverBoard(), 600},
        {"boardWheels", boardWheels(), 400},
        {"rollingBall", rollingBall(), 400},
        {"standGun1", standGun(1), 1500},
        {"standGun2", standGun(2), 1500},
        {"standGun3", standGun(3), 1500},
        {"heldGun1", heldGun(1), 1500},
        {"heldGun2", heldGun(2), 1500},
        {"heldGun3", heldGun(3), 1500},
        {"buoy", buoy(), 500},
        {"seaEdgeFloat", seaEdgeFloat(), 400},
        {"gatePost6", gatePost(6.0f), 800},
        {"gatePost8", gatePost(8.0f), 800},
        {"gatePost5", gatePost(5.0f), 800},
        {"gateBanner", gateBanner(12.0f, false), 1500},
        {"finishBanner", gateBanner(14.0f, true), 1500},
        {"crate", crate(), 800},
        {"woodenBarrel", barrel(true), 400},
        {"steelDrum", barrel(false), 400},
        {"boardingRope", boardingRope(), 1000},
        {"radarAntenna", radarAntenna(), 600},
        {"beaconMast", latticeMast(8.5f), 1500},
        {"radarMast", latticeMast(5.0f), 1500},
        {"whirlpool", whirlpool(), 2000},
        {"gull", gull(), 300},
        {"protectMarker", protectMarker(), 300},
        {"islandGround0", islandGround(0), 1500},
        {"islandGround1", islandGround(1), 1500},
        {"islandHill", islandHill(), 400},
        {"lowPalm", palmTree(0), 800},
        {"tallPalm", palmTree(1), 800},
        {"roundRock", rock(0), 300},
        {"flatRock", rock(1), 300},
        {"hut", hut(), 600},
        {"sandBank", sandBank({12, 1, 18}), 600},
        {"pier", pier(), 5000},
        {"prisonFence", prisonFence(), 2500},
        {"prisonGateFrame", prisonGateFrame(), 800},
        {"courseTrack", courseTrack(), 2000},
        {"courseKerb", courseKerb(), 2000},
        {"courseBuffer", courseBuffer(), 1000},
        {"fallingPlank", fallingPlank(), 800},
        {"carPad", carPad(), 400},
        {"carLane", carLane(), 400},
        {"barrierPost", barrierPost(), 400},
        {"barrierArm", barrierArm(), 600},
        {"fort", fort(), 8000},
        {"helmet", helmet(), 300},
        {"cap", cap(), 300},
        {"bandana", bandana(), 400},
        {"sunHat", sunHat(), 400},
        {"troopRifle", troopRifle(), 300},
        {"knife", knife(), 200},
    };
    // The list is a static, so the reference and the names and handles in it stay good after the
    // call returns.
    return list;
}

}  // namespace tw::models
