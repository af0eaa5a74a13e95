// The harbour of level 7, the board course of level 4 and the fort of level 8, each in the
// frame of the object that draws it (sizes those of the colliders they dress).
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// The pier, 30 by 60 m and 1 m thick about its middle: planks on piles, bollards and lamps
// along its edges, crates and barrels stacked at its east side.
const std::shared_ptr<const LazyMesh>& pier();
// The prison's fence, 12 m long, 3 high and 0.5 thick about its middle: posts, bars, rails,
// barbed wire and a warning sign.
const std::shared_ptr<const LazyMesh>& prisonFence();
// The prison's gate: two posts 10 m apart and the beam over them with its sign, from the
// ground up.
const std::shared_ptr<const LazyMesh>& prisonGateFrame();
// A stretch of the board course: a boardwalk 16 by 32 m and 1 m thick about its middle.
const std::shared_ptr<const LazyMesh>& courseTrack();
// A kerb along a stretch, 0.4 by 0.9 by 32 m: yellow and black bands.
const std::shared_ptr<const LazyMesh>& courseKerb();
// The buffer across the course's foot, 16.8 by 0.6 by 0.4 m, banded like the kerbs.
const std::shared_ptr<const LazyMesh>& courseBuffer();
// A plank that gives way, 16 by 0.4 by 3 m: pale, cracked, with warning ends.
const std::shared_ptr<const LazyMesh>& fallingPlank();
// A car's pad beside the course, 4.6 by 1 by 5 m: concrete with a yellow border.
const std::shared_ptr<const LazyMesh>& carPad();
// The lane a car crosses the course by, 16 by 4 m and thin: dark with white stripes.
const std::shared_ptr<const LazyMesh>& carLane();
// The barrier's post, 1.8 m tall about its middle.
const std::shared_ptr<const LazyMesh>& barrierPost();
// The barrier's arm, 7 m along x about its middle: red and white.
const std::shared_ptr<const LazyMesh>& barrierArm();
// The fort on its island, drawn at the island's foot (its courtyard on the plateau 3.5 m
// up): walls with battlements round a yard 30 m across, four round towers with red roofs, a
// gatehouse to the south, cannons, and the keep in the middle whose roof (9.6 m up) carries
// the beacon.
const std::shared_ptr<const LazyMesh>& fort();

}  // namespace tw::models
