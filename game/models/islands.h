// Islands and what grows and stands on them. The ground is made for an island of radius 1 and
// drawn scaled by its radius across (its heights in metres, as the ground's collider is): a
// grass plateau 3.5 m up, squarish so that it covers the collider's square of 1.4 radii, a
// bank down to a sandy beach whose edge the sea has worn uneven, and a shelf under the water.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/lazy_mesh.h"

namespace tw::models {

// Kinds of island ground: their shores differ.
inline constexpr int kIslandKinds = 2;
// The ground of island kind `kind` (0 or 1; others wrap), radius 1 across.
const std::shared_ptr<const LazyMesh>& islandGround(int kind);
// A grassy hill 5 m high and radius 1 across, drawn scaled like the ground.
const std::shared_ptr<const LazyMesh>& islandHill();
// A palm tree from its foot up (6 or 7.5 m tall, `kind` 0 or 1), leaning towards +x.
const std::shared_ptr<const LazyMesh>& palmTree(int kind);
// A rough rock about 2 m across, `kind` 0 or 1, from the ground up.
const std::shared_ptr<const LazyMesh>& rock(int kind);
// A hut on short stilts with a thatched roof, 4 m tall, door towards +z.
const std::shared_ptr<const LazyMesh>& hut();
// A sand bank of `size` (x and z; 1 m high), drawn at its middle, its top 0.2 m under the
// water with two rocks showing: white where it is sand, for a material of sand to colour.
const std::shared_ptr<const LazyMesh>& sandBank(Vec3 size);
// The colour a sand bank's material has, which its own colours are made for.
Vec4 sandBankTint();

}  // namespace tw::models
