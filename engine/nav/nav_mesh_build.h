// Navigation mesh baking: world-space triangles in, a Detour mesh out, through the Recast
// pipeline (rasterise, filter, erode by the agent radius, regions, contours, polygons, detail).
//
// Triangles follow the engine's mesh winding: cross(b - a, c - a) points out of the surface,
// so a floor's normal points up. Flat-enough upward faces of walkable triangles become
// walkable; other triangles only block. Triangles are shells, so the floor inside a box taller
// than an agent would have headroom: the solids' insides are marked not walkable (their tops
// stay as they are).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;

namespace tw {

struct NavBakeSettings {
    float agentRadius = 0.5f;    // metres kept clear of walls and edges
    float agentHeight = 2.0f;    // metres of headroom needed
    float stepHeight = 0.4f;     // metres an agent can step up or down
    float maxSlope = 45.0f;      // degrees from level that still count as walkable
    float cellSize = 0.0f;       // metres per voxel across; 0 picks a third of the radius
    float minRegionArea = 2.0f;  // square metres; smaller separate patches are dropped
};

// A solid box (a box, sphere or capsule collider as its bounding box): nothing inside it is
// walkable, however tall it is.
struct NavSolid {
    Mat4 worldToBox{1.0f};  // world point to the box's frame, where the box is centred at 0
    Vec3 halfSize{0.0f};    // half extents in the box's frame
    Vec3 worldMin{0.0f};    // bounds of the box in the world
    Vec3 worldMax{0.0f};
};

// Triangles gathered for a bake, in world space, and the solids they enclose.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;    // three per triangle
    std::vector<bool> walkable;  // one per triangle; false: an obstacle only
    std::vector<NavSolid> solids;

    void addTriangle(Vec3 a, Vec3 b, Vec3 c, bool canWalk);
    // `boxToWorld` maps the box's frame (box centred at 0, half extents `halfSize`) to the
    // world; it must be invertible.
    void addSolid(const Mat4& boxToWorld, Vec3 halfSize);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BakedNavMesh {
    NavMeshPtr mesh;  // null when nothing walkable came out
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    int polygonCount = 0;
    float cellHeight = 0.0f;  // metres; the mesh lies up to one cell above the geometry
};

// Bakes a mesh for `settings`; bad settings or geometry log a warning and give an empty mesh.
// When `detourData` is given, it receives a copy of the Detour tile data the mesh was loaded
// from (empty when the bake failed).
BakedNavMesh bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings,
                         std::vector<unsigned char>* detourData = nullptr);

// Loads a mesh from Detour tile data that bakeNavMesh gave, with the facts of its bake; an
// empty mesh (logged) when Detour refuses the data.
BakedNavMesh loadNavMesh(const std::vector<unsigned char>& detourData, Vec3 boundsMin,
                         Vec3 boundsMax, int polygonCount, float cellHeight);

}  // namespace tw
