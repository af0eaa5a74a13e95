// Our two big ships and what stands on them, each in the frame of the object that draws it.
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// The battleship the on-foot levels play on, drawn at the hull's centre (the deck 3.5 m up,
// 80 m long and 16 wide): a long hull narrowing to its bow, a planked deck, the bridge (its
// roof 9.5 m up and its front 5 m ahead of the hull's centre), a funnel and a mast, two big
// turrets, and rails with a gangway on the starboard side amidships.
const std::shared_ptr<const LazyMesh>& battleship();
// The air carrier, drawn at its hull's centre: a long hull under an angled flight deck 4.6 m
// up with its markings, and the island tower to starboard.
const std::shared_ptr<const LazyMesh>& airCarrier();
// The carrier's turning radar: a bar 4 m across on its hub.
const std::shared_ptr<const LazyMesh>& carrierRadar();
// A jet parked on the carrier, nose towards +z, its wheels 0.6 m under its centre.
const std::shared_ptr<const LazyMesh>& parkedJet();

}  // namespace tw::models
