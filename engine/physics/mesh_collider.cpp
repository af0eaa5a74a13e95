/*
 * Turns vertex and index lists into a Bullet triangle mesh. Indices are filtered whenever a mesh
 * is set, before a shape can be built from them, because Bullet follows them into the vertex array
 * without checking. The scale is multiplied into a private copy of the points, so each shape
 * stands apart from the collider's own lists.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <string>

#include "engine/platform/log.h"

namespace tw {

namespace {

// The triangle data Bullet reads from; it must outlive the shape, so the shape owns it.
struct MeshData {
    // The index array passed to Bullet keeps raw pointers into points and triangles, so neither
    // vector may be resized once it has been created.
    MeshData(const std::vector<Vec3>& vertices, const std::vector<int>& indices, Vec3 scale)
        : points(vertices.size() * 3), triangles(indices) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            points[i * 3 + 0] = vertices[i].x * scale.x;
            points[i * 3 + 1] = vertices[i].y * scale.y;
            points[i * 3 + 2] = vertices[i].z * scale.z;
        }
        array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangles.size() / 3), triangles.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices.size()), points.data(),
            static_cast<int>(3 * sizeof(float)));
    }
    std::vector<float> points;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// Base order matters: MeshData comes first, so its array exists when the Bullet shape's
// constructor reads it and is destroyed only after that shape.
class OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const std::vector<Vec3>& vertices, const std::vector<int>& indices, Vec3 scale)
        : MeshData(vertices, indices, scale), btBvhTriangleMeshShape(array.get(), true) {}
};

}  // namespace

MeshCollider::MeshCollider(MeshColliderDef def)
    : Collider(def.isTrigger),
      vertices_(std::move(def.vertices)),
      indices_(std::move(def.indices)) {
    keepValidTriangles();
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    keepValidTriangles();
    shapeChanged();
}

void MeshCollider::keepValidTriangles() {
    // Integer division rounds down to whole triangles: 8 indices give 6, and the last two are
    // never read.
    const std::size_t whole = indices_.size() / 3 * 3;
    if (whole != indices_.size()) {
        log::warn("MeshCollider: " + std::to_string(indices_.size()) +
                  " indices are not whole triangles; the rest is dropped");
    }
    const int count = static_cast<int>(vertices_.size());
    std::size_t w = 0;
    int dropped = 0;
    for (std::size_t i = 0; i < whole; i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        // Good triangles are moved forward in place. w never passes i, so nothing unread is
        // overwritten; if the first triangle is bad, the second lands at 0 to 2. The resize
        // afterwards cuts off the leftovers, including an incomplete last triangle.
        indices_[w++] = a;
        indices_[w++] = b;
        indices_[w++] = c;
    }
    indices_.resize(w);
    if (dropped > 0) {
        log::warn("MeshCollider: dropped " + std::to_string(dropped) +
                  " triangles with indices out of range");
    }
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) const {
    // With no triangles left the caller still gets a shape rather than null, one that collides
    // with nothing.
    if (indices_.empty()) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwnedMeshShape>(vertices_, indices_, scale);
}

}  // namespace tw
