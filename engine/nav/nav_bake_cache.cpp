/*
 * Answers repeated bakes of identical input from a short list of earlier results, kept as Detour
 * bytes with their bounds. The input is flattened into one byte string and looked up under a
 * mutex; a hit builds a new mesh from the stored bytes, while a miss bakes without the lock and
 * puts the result at the front. The cache is one object shared by the whole process.
 */
#include "engine/nav/nav_bake_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

namespace tw {

namespace {

constexpr std::size_t kKeptBakes = 4;

// What a bake was made from, byte for byte: the triangles, their walkable marks, the solids and
// the settings.
struct BakeInput {
    std::vector<unsigned char> bytes;

    void append(const void* at, std::size_t size) {
        const auto* from = static_cast<const unsigned char*>(at);
        bytes.insert(bytes.end(), from, from + size);
    }
    // The count first, so that one list cannot run into the next.
    template <class T>
    void add(const T* values, std::size_t count) {
        append(&count, sizeof count);
        // Copies raw memory, so T must be a plain type without pointers; what they point at would
        // not be compared.
        append(values, count * sizeof(T));
    }

    static BakeInput of(const NavGeometry& geometry, const NavBakeSettings& s) {
        BakeInput input;
        input.add(geometry.vertices.data(), geometry.vertices.size());
        input.add(geometry.indices.data(), geometry.indices.size());
        // One byte per triangle gives add plain contiguous memory to copy.
        std::vector<unsigned char> walkable(geometry.walkable.begin(), geometry.walkable.end());
        input.add(walkable.data(), walkable.size());
        for (const NavSolid& solid : geometry.solids) {
            input.add(&solid.worldToBox, 1);
            input.add(&solid.halfSize, 1);
            input.add(&solid.worldMin, 1);
            input.add(&solid.worldMax, 1);
        }
        // A setting that affects the bake must be listed here, or a change to it would still match
        // an old entry.
        const float settings[] = {s.agentRadius, s.agentHeight, s.stepHeight,
                                  s.maxSlope,    s.cellSize,    s.minRegionArea};
        input.add(settings, std::size(settings));
        return input;
    }
};

struct CachedBake {
    BakeInput input;
    std::vector<unsigned char> detourData;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    int polygonCount = 0;
    float cellHeight = 0.0f;
};

struct Cache {
    std::mutex mutex;
    std::list<CachedBake> bakes;  // the most recently used first
    std::size_t hits = 0;
};

Cache& cache() {
    static Cache* instance = new Cache;  // never destroyed: bakes may run during exit
    return *instance;
}

}  // namespace

BakedNavMesh bakeNavMeshCached(const NavGeometry& geometry, const NavBakeSettings& settings) {
    BakeInput input = BakeInput::of(geometry, settings);
    Cache& c = cache();
    {
        // Held through the load as well, because b refers into the list and another thread could
        // evict it.
        std::lock_guard lock(c.mutex);
        auto found = std::find_if(c.bakes.begin(), c.bakes.end(), [&](const CachedBake& b) {
            return b.input.bytes == input.bytes;
        });
        if (found != c.bakes.end()) {
            // Relinks the node without copying its bytes, which keeps the least recently used bake
            // at the back.
            c.bakes.splice(c.bakes.begin(), c.bakes, found);
            const CachedBake& b = c.bakes.front();
            BakedNavMesh loaded =
                loadNavMesh(b.detourData, b.boundsMin, b.boundsMax, b.polygonCount, b.cellHeight);
            if (loaded.mesh) {
                ++c.hits;
                return loaded;
            }
            // Bytes that fail to load are dropped, and the call goes on to a full bake.
            c.bakes.pop_front();
        }
    }
    CachedBake made;
    // Runs unlocked so other threads can use the cache meanwhile. Two threads missing on the same
    // input each bake it.
    BakedNavMesh baked = bakeNavMesh(geometry, settings, &made.detourData);
    if (!baked.mesh) return baked;
    made.input = std::move(input);
    made.boundsMin = baked.boundsMin;
    made.boundsMax = baked.boundsMax;
    made.polygonCount = baked.polygonCount;
    made.cellHeight = baked.cellHeight;
    std::lock_guard lock(c.mutex);
    c.bakes.push_front(std::move(made));
    // Each insertion adds one entry, so removing one is enough to keep the limit.
    if (c.bakes.size() > kKeptBakes) c.bakes.pop_back();
    return baked;
}

void clearNavBakeCache() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // The hit count stays, as it covers the whole process.
    c.bakes.clear();
}

std::size_t navBakeCacheHits() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.hits;
}

}  // namespace tw
