// The boats, each in the frame of the object that draws it (+z the bow, y up; sizes those of
// the boxes they replace): ours blue with white trim, theirs red with dark trim.
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// The player's boat: a hull 8 m long and 3 wide with a raked bow, a white cabin with its
// windscreen, rails and the gun's pedestal on the foredeck (drawn at the hull's centre).
const std::shared_ptr<const LazyMesh>& playerBoatHull();
// The gun that turns on the player's boat: a shielded twin gun, drawn at its mount (its
// muzzles 1.7 m ahead, 0.2 m up).
const std::shared_ptr<const LazyMesh>& playerBoatGun();
// The first-person gunner's boat: a launch 10 m by 4 with a foredeck and rails, drawn at the
// hull's centre.
const std::shared_ptr<const LazyMesh>& gunBoatHull();
// The gunwale of the gunner's boat that shows its gun set (`set` 1 steel, 2 marker yellow),
// drawn at the rim's centre 1.3 m over the boat.
const std::shared_ptr<const LazyMesh>& gunBoatTrim(int set);
// The heavy machine gun the first-person gunner looks along, drawn at the gun's pivot, its
// muzzle 2 m ahead.
const std::shared_ptr<const LazyMesh>& machineGun();
// An enemy patrol boat, 7 m by 3: a sharp high bow, a dark wheelhouse, a turret with a long
// gun forward, tyres along its sides; drawn at the hull's centre.
const std::shared_ptr<const LazyMesh>& patrolBoatHull();
// The patrol boat's mast, 5 m tall about its middle, with a yard, a radar and a lamp.
const std::shared_ptr<const LazyMesh>& patrolBoatMast();
// The enemy's landing craft of the opening, 10 m by 5 and 2 high: a flat barge with high
// sides, a ramp at the bow and the pilot's house at the stern.
const std::shared_ptr<const LazyMesh>& landingCraft();
// The harbour's ferry, a raft 10 m by 6 and 0.6 thick with rails along its long sides and
// bollards, for people to stand on.
const std::shared_ptr<const LazyMesh>& ferry();

}  // namespace tw::models
