// The shared runtime fixture (one fixed step per frame) and builders for the small scenes the
// navigation tests use: a level object carrying the surface, a ground slab, walls, agents.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

inline constexpr float kStep = kFrame;

class NavTest : public RuntimeTest {
protected:
    // The object that carries the surface; ground and walls go below it.
    GameObject& level() {
        if (!level_) {
            level_ = &scene().create("level");
            surface_ = &level_->addComponent<NavMeshSurface>();
        }
        return *level_;
    }
    NavMeshSurface& surface() {
        level();
        return *surface_;
    }
    // A slab of `size` x 1 x `size` metres whose top face is at y = top, centred on `at`.
    GameObject& ground(float size = 20.0f, float top = 0.0f, Vec3 at = Vec3(0.0f)) {
        GameObject& g = scene().create(
            {.name = "ground", .parent = &level(), .localPosition = at + Vec3(0, top - 0.5f, 0)});
        g.addComponent<BoxCollider>(BoxColliderDef{.size = {size, 1.0f, size}});
        return g;
    }
    // A box standing on the ground at (x, z), `size` across, that agents must go around.
    GameObject& wall(Vec3 centre, Vec3 size) {
        GameObject& g =
            scene().create({.name = "wall", .parent = &level(), .localPosition = centre});
        g.addComponent<BoxCollider>(BoxColliderDef{.size = size});
        g.addComponent<NavMeshModifier>(NavMeshModifierDef{.walkable = false});
        return g;
    }
    NavMeshAgent& agent(Vec3 at, const NavMeshAgentDef& def = {},
                        const std::string& name = "agent") {
        GameObject& g = scene().create({.name = name, .localPosition = at});
        return g.addComponent<NavMeshAgent>(def);
    }
    // Lets the surface's start bake the mesh.
    void bake() {
        level();
        frames(1);
        ASSERT_TRUE(surface_->hasMesh());
    }

    GameObject* level_ = nullptr;
    NavMeshSurface* surface_ = nullptr;
};

inline float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace tw::test
