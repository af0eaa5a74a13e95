// What the people on foot wear and hold, each in the frame of the bone it is worn on: the
// head's centre (its radius 0.3 m, the face towards +z) or the right hand (the item pointing
// along +z). Headgear is white, for its wearer's colour to tint it; the rest is painted.
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// A soldier's helmet: a faceted dome with a broad rim, over the brow.
const std::shared_ptr<const LazyMesh>& helmet();
// A cap: a round crown with a peak over the face.
const std::shared_ptr<const LazyMesh>& cap();
// A bandana tied round the head, its knot and tails behind.
const std::shared_ptr<const LazyMesh>& bandana();
// A straw sun hat with a wide brim and a pink ribbon (painted: worn untinted).
const std::shared_ptr<const LazyMesh>& sunHat();
// A soldier's rifle held in the right hand, 0.75 m long.
const std::shared_ptr<const LazyMesh>& troopRifle();
// A knife held in the right hand, its blade pointing ahead.
const std::shared_ptr<const LazyMesh>& knife();

}  // namespace tw::models
