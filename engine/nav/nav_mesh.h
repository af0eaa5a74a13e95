// NavMesh: game code's questions to the active scene's navigation mesh.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace tw {

class NavWorld;

struct NavMesh {
    // The nearest point on the mesh within `maxDistance` metres; none without a mesh.
    static std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);
    // The active scene's navigation, or nullptr when it has no surface or agent yet.
    static NavWorld* activeWorld();
};

}  // namespace tw
