// NavMeshSurface: bakes the navigation mesh that the scene's agents walk on. At start (and on
// bake()) it gathers the static colliders below it, or in the whole scene, on the layers of
// its mask (see nav_geometry.h and NavMeshModifier) and bakes them with its settings; the
// mesh replaces any other in the scene. Disabling it takes its mesh away.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_build.h"

namespace tw {

class NavWorld;

enum class NavCollectObjects { Children = 0, All = 1 };

struct NavMeshSurfaceDef {
    NavBakeSettings settings = {};
    NavCollectObjects collectObjects = NavCollectObjects::Children;
    std::uint32_t layerMask = ~0u;
};

class NavMeshSurface : public Component {
public:
    explicit NavMeshSurface(const NavMeshSurfaceDef& def = {});
    ~NavMeshSurface() override;

    // Used by the next bake.
    NavBakeSettings settings;
    NavCollectObjects collectObjects;
    std::uint32_t layerMask;

    // Bakes again from the colliders as they are now and hands the mesh to the scene's
    // agents, who stay where they are. False (with a warning) when nothing walkable came out;
    // the scene then has no mesh. Does nothing and returns false while disabled.
    bool bake();
    // True while this surface's mesh is the scene's.
    bool hasMesh() const;
    // Polygons of the last bake; 0 before one or after a failed one.
    int polygonCount() const { return polygonCount_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    NavWorld* world_ = nullptr;
    int polygonCount_ = 0;
    bool started_ = false;
};

}  // namespace tw
