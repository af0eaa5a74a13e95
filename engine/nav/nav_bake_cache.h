// A cache of navigation bakes, for the mission scene that is loaded again and again with the
// same deck: a bake of geometry and settings identical (bit for bit) to a recent one loads a
// copy of that bake's Detour data instead of running the Recast pipeline again. The mesh that
// comes out is the same as a fresh bake's. Process-wide, thread-safe, holds the last few bakes.
#pragma once

#include <cstddef>

#include "engine/nav/nav_mesh_build.h"

namespace tw {

// bakeNavMesh(geometry, settings), answered from the cache when it can be. Failed bakes are not
// kept (each one logs its warning again).
BakedNavMesh bakeNavMeshCached(const NavGeometry& geometry, const NavBakeSettings& settings);

// Forgets every cached bake (for measuring a cold bake, and for tests).
void clearNavBakeCache();

// Bakes answered from the cache since the process started (for tests and diagnostics).
std::size_t navBakeCacheHits();

}  // namespace tw
