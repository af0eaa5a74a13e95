// Gathers the triangles of static colliders for a navigation bake: boxes and meshes as they
// are, spheres and capsules as the boxes around them. Boxes, spheres and capsules are solid
// (their insides are never walkable); meshes are surfaces. Only enabled, solid colliders on active
// objects on the mask's layers count, and only static ones: no enabled Rigidbody and no
// NavMeshAgent on the object or above it (walkers and what they carry never leave holes where
// they stood at the bake).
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
