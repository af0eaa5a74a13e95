// Gathers the triangles of static colliders for a navigation bake: boxes and meshes as they
// are, spheres and capsules as the boxes around them. Boxes, spheres and capsules are solid
// (their insides are never walkable); meshes are surfaces. Only enabled, solid colliders on active
// objects on the mask's layers count, and only static ones (no Rigidbody on them or above).
#pragma once

#include <cstdint>

#include "engine/nav/nav_mesh_build.h"

namespace tw {

class GameObject;
class Scene;

// Appends the colliders on `root` and every object below it to `out`.
void collectNavGeometry(GameObject& root, std::uint32_t layerMask, NavGeometry& out);
// Appends the colliders of every object in the scene to `out`.
void collectNavGeometry(const Scene& scene, std::uint32_t layerMask, NavGeometry& out);

}  // namespace tw
