/*
 * Bakes triangles and solid boxes into a single-tile Detour navigation mesh, or loads such a mesh
 * from saved tile data. The caller fills a NavGeometry, then bakeNavMesh runs it through Recast:
 * height field, filters, removal of floor inside solids, erosion by the agent's radius, regions,
 * contours, polygons and detail heights. Each stage reads what the one before it produced, so
 * their order is fixed. The bytes bakeNavMesh can hand back, together with the bounds, polygon
 * count and cell height of its result, are what loadNavMesh needs to make the mesh again. Failures
 * on either path log a warning and return an empty result.
 */
#include "engine/nav/nav_mesh_build.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/platform/log.h"

namespace tw {

namespace {

// Detour's own limit for a polygon; its tile builder refuses a larger number.
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;  // every polygon gets it; the default filter needs one

// Recast's objects must go back through the matching rcFree function. These deleters see to that
// on the early returns of the bake too.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// Heights (world y) where the vertical line through (x, z) is inside `solid`; false when it
// misses. The box frame is an affine image of the world, so along the line each coordinate
// of the box frame is linear in y.
bool solidSpan(const NavSolid& solid, float x, float z, float& low, float& high) {
    // A point at height y on the line has the box coordinates at + y * perMetre. The w of 0 keeps
    // the box's translation out of the direction.
    const Vec3 at = Vec3(solid.worldToBox * Vec4(x, 0.0f, z, 1.0f));
    const Vec3 perMetre = Vec3(solid.worldToBox * Vec4(0.0f, 1.0f, 0.0f, 0.0f));
    low = -std::numeric_limits<float>::infinity();
    high = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float h = solid.halfSize[i];
        // The line runs parallel to this pair of faces: it is between them at all heights or at
        // none, and dividing by the slope would blow up.
        if (std::abs(perMetre[i]) < 1e-7f) {
            if (std::abs(at[i]) > h) return false;
            continue;
        }
        // Heights where the line crosses the two faces; a negative slope gives them in reverse
        // order. An upright box of half height 1 centred at y = 3 has at = -3 and slope 1, so the
        // crossings are 2 and 4.
        float a = (-h - at[i]) / perMetre[i];
        float b = (h - at[i]) / perMetre[i];
        if (a > b) std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
    }
    // The three ranges must overlap; a line that only touches an edge counts as a miss.
    return low < high;
}

// Takes the walkable mark from every span whose floor lies inside a solid: at or above its
// bottom (less a step, so a box resting a hair above the ground still covers it) and more than
// a cell below its top, which stays walkable.
void markSolidsUnwalkable(const std::vector<NavSolid>& solids, float step,
                          rcCompactHeightfield& chf) {
    for (const NavSolid& solid : solids) {
        // Only cells under the solid's world bounds are tried, clamped to the grid. Here width and
        // height are cell counts along x and z. A solid well off the grid gives an end below the
        // start, and the loops do not run.
        const int x0 = std::max(0, static_cast<int>((solid.worldMin.x - chf.bmin[0]) / chf.cs));
        const int z0 = std::max(0, static_cast<int>((solid.worldMin.z - chf.bmin[2]) / chf.cs));
        const int x1 =
            std::min(chf.width - 1, static_cast<int>((solid.worldMax.x - chf.bmin[0]) / chf.cs));
        const int z1 =
            std::min(chf.height - 1, static_cast<int>((solid.worldMax.z - chf.bmin[2]) / chf.cs));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                float low = 0.0f;
                float high = 0.0f;
                // The vertical line through the cell's centre decides for the whole cell.
                const float cx = chf.bmin[0] + (static_cast<float>(x) + 0.5f) * chf.cs;
                const float cz = chf.bmin[2] + (static_cast<float>(z) + 0.5f) * chf.cs;
                if (!solidSpan(solid, cx, cz, low, high)) continue;
                const rcCompactCell& cell = chf.cells[x + z * chf.width];
                for (unsigned int i = cell.index;
                     i < static_cast<unsigned int>(cell.index) + cell.count; ++i) {
                    // Span floors are stored in units of cell height above the grid's bottom.
                    const float floor = chf.bmin[1] + static_cast<float>(chf.spans[i].y) * chf.ch;
                    // With a solid from 2 to 4, a step of 0.4 and a cell height of 0.1, a floor at
                    // 1.7 or 3 loses its mark, while one at 4, the top of the box, keeps it.
                    if (floor >= low - step && floor < high - chf.ch) chf.areas[i] = RC_NULL_AREA;
                }
            }
        }
    }
}

BakedNavMesh fail(const char* why) {
    log::warn(std::string("navigation bake: ") + why);
    return {};
}

}  // namespace

// Vertices are not shared: the second triangle gets indices 3, 4 and 5. `walkable` gains one entry
// per triangle, and the bake reads it by triangle number. Floors must be wound so that (b - a) x
// (c - a) points up.
void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c, bool canWalk) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    walkable.push_back(canWalk);
}

// `boxToWorld` must have an inverse. The world bounds only narrow down the cells to look at;
// solidSpan does the exact test.
void NavGeometry::addSolid(const Mat4& boxToWorld, Vec3 halfSize) {
    NavSolid solid;
    solid.worldToBox = glm::inverse(boxToWorld);
    solid.halfSize = glm::abs(halfSize);
    solid.worldMin = Vec3(std::numeric_limits<float>::infinity());
    solid.worldMax = -solid.worldMin;
    // The three low bits of `corner` pick the signs: 5 is binary 101, which gives +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? solid.halfSize.x : -solid.halfSize.x,
                         (corner & 2) ? solid.halfSize.y : -solid.halfSize.y,
                         (corner & 4) ? solid.halfSize.z : -solid.halfSize.z);
        const Vec3 world = Vec3(boxToWorld * Vec4(local, 1.0f));
        solid.worldMin = glm::min(solid.worldMin, world);
        solid.worldMax = glm::max(solid.worldMax, world);
    }
    solids.push_back(solid);
}

// Also frees the tile data, which both loading paths hand over with DT_TILE_FREE_DATA.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

// `detourData` may be null. Otherwise it is cleared first and ends up filled only when the bake
// succeeds.
BakedNavMesh bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& s,
                         std::vector<unsigned char>* detourData) {
    if (detourData) detourData->clear();
    if (!positive(s.agentRadius) || !positive(s.agentHeight) || !std::isfinite(s.stepHeight) ||
        s.stepHeight < 0.0f || !std::isfinite(s.maxSlope) || s.cellSize < 0.0f) {
        return fail(
            "agent radius and height must be positive, step height and cell size not "
            "negative");
    }
    const int ntris = geometry.triangleCount();
    if (ntris == 0) return fail("no geometry to bake");

    // Recast reads the vertices as packed floats, three to each. Taking the first element's
    // address needs the check for no geometry above.
    const float* verts = &geometry.vertices[0].x;
    const int nverts = static_cast<int>(geometry.vertices.size());

    rcConfig cfg{};
    // A cell size of 0 means a third of the agent's radius.
    cfg.cs = s.cellSize > 0.0f ? s.cellSize : s.agentRadius / 3.0f;
    cfg.ch = cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 89.0f);
    // Height and radius round up and the climb rounds down, so rounding never lets the agent
    // through a tighter gap or up a higher step. With cells of 0.25 (cell height 0.125), a height
    // of 2 becomes 16, a step of 0.4 becomes 3 and a radius of 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // From square metres to cells: 2 square metres at a cell size of 0.25 are 32 cells. The merge
    // area below is a plain cell count and does not scale.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Must come before the grid size, which is converted from these bounds to int.
    for (float v : {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2], cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]})
        if (!std::isfinite(v)) return fail("geometry has a vertex that is not a number");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits because two large int sizes could overflow. An area of 1000
    // by 1000 metres at 0.25 has exactly 16,000,000 cells and still passes.
    if (static_cast<long long>(cfg.width) * cfg.height > 16'000'000LL)
        return fail("area too large for the cell size");

    // False turns off Recast's logging and timers, so the messages given to fail are the report of
    // what went wrong.
    rcContext ctx(false);

    // Walkable marks from the slope, then obstacles lose theirs.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.indices.data(),
                            ntris, areas.data());
    // The triangle is still rasterised and takes up space; it just offers no floor.
    for (int i = 0; i < ntris; ++i)
        if (!geometry.walkable[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = 0;

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return fail("out of memory for the height field");
    if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.indices.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb))
        return fail("rasterising failed");
    // Runs first because it hands out marks that the next two filters may take away. An unwalkable
    // span whose top is within the climb of walkable floor below takes over that floor's mark,
    // even if its collider was unwalkable.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the height field failed");
    solid.reset();
    // Needs the compact field, whose spans are the open spaces with their floors, and must precede
    // the erosion so that the agent's radius is also kept clear around solids. The step passed is
    // the climb after rounding, in metres.
    markSolidsUnwalkable(geometry.solids, static_cast<float>(cfg.walkableClimb) * cfg.ch, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion failed");
    // rcBuildRegions grows its regions from this distance field.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field failed");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions failed");

    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours failed");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
        return fail("polygons failed");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh failed");
    // The detail mesh was the last stage to sample heights from the compact field.
    chf.reset();
    contours.reset();
    if (pmesh->npolys == 0) return fail("nothing walkable");

    // Recast's walkable id is turned into Detour area 0, and the flag makes the polygon pass the
    // query filter.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres as the caller gave them, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("Detour refused the polygons (too many vertices for one tile?)");
    // Copied before init, which writes the links between polygons into the buffer itself.
    if (detourData) detourData->assign(data, data + dataSize);
    NavMeshPtr mesh(dtAllocNavMesh());
    // Once init succeeds the mesh owns `data`; until then it belongs to this function, so the
    // failure path frees it.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        if (detourData) detourData->clear();
        return fail("Detour could not load the mesh");
    }

    BakedNavMesh out;
    out.mesh = std::move(mesh);
    out.boundsMin = {pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]};
    out.boundsMax = {pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]};
    out.polygonCount = pmesh->npolys;
    out.cellHeight = cfg.ch;
    return out;
}

// The bounds, polygon count and cell height are passed through unchecked, so they must be those of
// the bake that produced the data.
BakedNavMesh loadNavMesh(const std::vector<unsigned char>& detourData, Vec3 boundsMin,
                         Vec3 boundsMax, int polygonCount, float cellHeight) {
    if (detourData.empty()) return fail("no Detour data to load");
    const int size = static_cast<int>(detourData.size());
    // The mesh will release its buffer with dtFree, so it gets a dtAlloc copy. The caller's vector
    // stays untouched and can be loaded again.
    auto* data = static_cast<unsigned char*>(dtAlloc(detourData.size(), DT_ALLOC_PERM));
    if (!data) return fail("out of memory for the mesh");
    std::copy(detourData.begin(), detourData.end(), data);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("Detour could not load the mesh");
    }
    BakedNavMesh out;
    out.mesh = std::move(mesh);
    out.boundsMin = boundsMin;
    out.boundsMax = boundsMax;
    out.polygonCount = polygonCount;
    out.cellHeight = cellHeight;
    return out;
}

}  // namespace tw
