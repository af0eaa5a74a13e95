// MeshCollider: a fixed triangle mesh for decks, piers and land, given in the object's local
// space. It acts as static geometry wherever its transform puts it: it joins no body's
// compound shape (a mesh under a moving body logs a warning and stays put until the next
// step moves it with its transform). Winding does not matter for contacts or rays.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace tw {

struct MeshColliderDef {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
    bool isTrigger = false;
};

class MeshCollider : public Collider {
public:
    // Triangles with an index out of range are dropped (with a warning), as is a trailing
    // partial triangle.
    explicit MeshCollider(MeshColliderDef def = {});

    const std::vector<Vec3>& vertices() const { return vertices_; }
    // Always whole triangles, every index in range.
    const std::vector<int>& indices() const { return indices_; }
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    bool containsShapePoint(Vec3 /*point*/, Vec3 /*scale*/) const override { return false; }
    bool convex() const override { return false; }

private:
    void keepValidTriangles();

    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace tw
