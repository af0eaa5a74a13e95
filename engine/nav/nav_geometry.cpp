/*
 * Turns the colliders of game objects into world-space triangles and solid boxes for a navigation
 * bake. Both entry points lead to addObject, one down an object's tree and the other over the
 * scene's list; it filters the object, looks up the modifier that applies and hands its colliders
 * to addBox or addMesh. Results are appended to the caller's NavGeometry and nothing there is
 * cleared, so several calls can build up one bake. Winding matters throughout, since Recast takes
 * only upward-facing triangles as floor.
 */
#include "engine/nav/nav_geometry.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace tw {

namespace {

Vec3 apply(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1.0f));
}

// Twelve triangles of a box in local space, each wound to face out of the box in world space.
void addBox(const Mat4& m, Vec3 center, Vec3 size, bool walkable, NavGeometry& out) {
    const Vec3 h = glm::abs(size) * 0.5f;
    const Vec3 worldCenter = apply(m, center);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            std::array<Vec3, 4> q;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i) {
                Vec3 p = center;
                p[axis] += side * h[axis];
                p[u] += corners[i][0] * h[u];
                p[v] += corners[i][1] * h[v];
                q[static_cast<std::size_t>(i)] = apply(m, p);
            }
            // q[0] and q[2] are opposite corners, so their midpoint is the face's centre. For an
            // untransformed cube of half size 1 at the origin, both y faces give the cross product
            // (0, 4, 0): the top has outward (0, 1, 0) and stays, the bottom has (0, -1, 0) and is
            // flipped.
            const Vec3 outward = (q[0] + q[2]) * 0.5f - worldCenter;
            const bool flip = glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), outward) < 0.0f;
            if (flip) {
                out.addTriangle(q[0], q[2], q[1], walkable);
                out.addTriangle(q[0], q[3], q[2], walkable);
            } else {
                out.addTriangle(q[0], q[1], q[2], walkable);
                out.addTriangle(q[0], q[2], q[3], walkable);
            }
        }
    }
    // A box with no thickness encloses nothing (and has no inverse).
    if (h.x > 0.0f && h.y > 0.0f && h.z > 0.0f && glm::determinant(glm::mat3(m)) != 0.0f) {
        // The translation makes the box's centre the origin of the solid's frame, so the box
        // reaches from -h to h there.
        out.addSolid(m * glm::translate(Mat4(1.0f), center), h);
    }
}

// Adds surface triangles only, no solid, so the space inside a closed mesh is not blocked. One or
// two indices left over at the end are ignored.
void addMesh(const Mat4& m, const MeshCollider& mesh, bool walkable, NavGeometry& out) {
    // A mirroring transform turns the winding inside out; put it back.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const auto& v = mesh.vertices();
    const auto& ix = mesh.indices();
    for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
        const Vec3 a = apply(m, v[static_cast<std::size_t>(ix[i])]);
        const Vec3 b = apply(m, v[static_cast<std::size_t>(ix[i + 1])]);
        const Vec3 c = apply(m, v[static_cast<std::size_t>(ix[i + 2])]);
        if (mirrored)
            out.addTriangle(a, c, b, walkable);
        else
            out.addTriangle(a, b, c, walkable);
    }
}

// The height counts as the whole length, caps included, and is never less than the diameter:
// radius 0.5 and height 2 along y give (1, 2, 1), height 0.6 gives (1, 1, 1).
Vec3 capsuleSize(const CapsuleCollider& c) {
    const float d = 2.0f * c.radius();
    Vec3 size(d);
    size[static_cast<int>(c.direction())] = std::max(d, c.height());
    return size;
}

// The nearest modifier on the object or above it.
const NavMeshModifier* modifierFor(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // A disabled modifier is passed over, so one further up can still decide.
        if (auto* m = t->gameObject().getComponent<NavMeshModifier>(); m && m->enabled()) return m;
    }
    return nullptr;
}

// Static: nothing on the object or above it moves it. A body moves what it carries; so does a
// navigation agent (a walker, with its head and what it holds), whether or not the agent is
// walking now: it may start at any moment, and the mesh must lie under its feet.
bool isStatic(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (auto* b = g.getComponent<Rigidbody>(); b && b->enabled()) return false;
        if (g.getComponent<NavMeshAgent>()) return false;
    }
    return true;
}

void addObject(const GameObject& object, std::uint32_t layerMask, NavGeometry& out) {
    if (!object.activeInHierarchy() || object.isPendingDestroy()) return;
    // Bit n of the mask stands for layer n: mask 8 lets through layer 3 alone. The layer must be
    // below 32 for the shift to be defined.
    if (!((layerMask >> object.layer()) & 1u)) return;
    bool any = false;
    for (const auto& c : object.components()) {
        auto* col = dynamic_cast<const Collider*>(c.get());
        if (col && col->enabled() && !col->isTrigger()) any = true;
    }
    // Checked before the modifier lookup so that objects without a usable collider skip both
    // climbs through the parents.
    if (!any || !isStatic(object)) return;
    const NavMeshModifier* mod = modifierFor(object);
    if (mod && mod->ignoreFromBuild) return;
    // Unwalkable colliders still go into the bake, where they act as obstacles; ignoreFromBuild
    // leaves them out altogether.
    const bool walkable = !mod || mod->walkable;
    const Mat4& m = object.transform().localToWorldMatrix();
    for (const auto& c : object.components()) {
        auto* col = dynamic_cast<const Collider*>(c.get());
        if (!col || !col->enabled() || col->isTrigger()) continue;
        if (auto* box = dynamic_cast<const BoxCollider*>(col)) {
            addBox(m, box->center(), box->size(), walkable, out);
        } else if (auto* mesh = dynamic_cast<const MeshCollider*>(col)) {
            addMesh(m, *mesh, walkable, out);
        } else if (auto* sphere = dynamic_cast<const SphereCollider*>(col)) {
            addBox(m, sphere->center(), Vec3(2.0f * sphere->radius()), walkable, out);
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(col)) {
            addBox(m, capsule->center(), capsuleSize(*capsule), walkable, out);
        }
    }
}

// An inactive object ends the descent. One that addObject rejects for its layer or lack of
// colliders does not: its children are still visited and judged by themselves.
void addTree(const GameObject& object, std::uint32_t layerMask, NavGeometry& out) {
    if (!object.activeInHierarchy()) return;
    addObject(object, layerMask, out);
    for (const Transform* child : object.transform().children())
        addTree(child->gameObject(), layerMask, out);
}

}  // namespace

// Bodies, agents and modifiers above `root` still count, because the lookups climb past it.
void collectNavGeometry(GameObject& root, std::uint32_t layerMask, NavGeometry& out) {
    addTree(root, layerMask, out);
}

void collectNavGeometry(const Scene& scene, std::uint32_t layerMask, NavGeometry& out) {
    for (const auto& object : scene.objects())
        addObject(*object, layerMask, out);
}

}  // namespace tw
