/*
 * Runs a surface's bakes and ties its mesh to the time it is enabled. onEnable must come first, as
 * it finds the NavWorld that bake hands the mesh to; after start has set started_, enabling again
 * bakes again. Disabling or destroying goes through clearMesh, which ignores a surface that is not
 * the owner.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_bake_cache.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_world.h"

namespace tw {

NavMeshSurface::NavMeshSurface(const NavMeshSurfaceDef& def)
    : settings(def.settings), collectObjects(def.collectObjects), layerMask(def.layerMask) {}

NavMeshSurface::~NavMeshSurface() {
    if (world_) world_->clearMesh(this);
}

void NavMeshSurface::start() {
    started_ = true;
    bake();
}

void NavMeshSurface::onEnable() {
    world_ = &gameObject().scene().system<NavWorld>();
    // The first bake waits for start, when every object of a new scene is awake.
    if (started_) bake();
}

void NavMeshSurface::onDisable() {
    if (world_) world_->clearMesh(this);
    polygonCount_ = 0;
}

bool NavMeshSurface::bake() {
    if (!world_ || !isActiveAndEnabled()) return false;
    NavGeometry geometry;
    if (collectObjects == NavCollectObjects::All)
        collectNavGeometry(gameObject().scene(), layerMask, geometry);
    else
        collectNavGeometry(gameObject(), layerMask, geometry);
    BakedNavMesh baked = bakeNavMeshCached(geometry, settings);
    polygonCount_ = baked.polygonCount;
    const bool ok = baked.mesh != nullptr;
    // An empty result is handed on only by the current owner, to drop its outdated mesh; another
    // surface's mesh survives this one's failed bake.
    if (ok || world_->meshOwner() == this) world_->setMesh(this, std::move(baked));
    return ok;
}

bool NavMeshSurface::hasMesh() const {
    return world_ && world_->meshOwner() == this;
}

}  // namespace tw
