/*
 * Passes game code's navigation questions to the active scene's NavWorld, and answers with no
 * point when there is none.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_world.h"

namespace tw {

NavWorld* NavMesh::activeWorld() {
    return runtime().activeScene().findSystem<NavWorld>();
}

std::optional<Vec3> NavMesh::samplePosition(Vec3 point, float maxDistance) {
    NavWorld* world = activeWorld();
    return world ? world->samplePosition(point, maxDistance) : std::nullopt;
}

}  // namespace tw
