// GpuMeshes: the GL copies of the meshes a frame draws. A mesh is uploaded the first time its
// revision is drawn; meshes with the same vertices and triangles (every default box, say)
// share one copy, so their objects draw together in one instanced call. Copies not drawn for
// a few seconds are released.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl.h"
#include "engine/render/mesh.h"

namespace tw::gl {

// The vertex colour's attribute (after the instance attributes at 2..8).
inline constexpr GLuint kVertexColorLocation = 9;

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;  // positions, normals and colours (white when it has none), interleaved
    GLuint indices = 0;
    GLsizei indexCount = 0;
    float radius = 0.0f;   // of a sphere about the local origin holding every vertex
    Vec3 boundsMin{0.0f};  // the local bounding box, which textures are spread over
    Vec3 boundsMax{0.0f};
    int lastFrame = 0;
};

class GpuMeshes {
public:
    ~GpuMeshes();

    // The copy of `mesh` at its present revision, uploaded if need be. Its VAO has the vertex
    // attributes 0 (position), 1 (normal) and kVertexColorLocation (colour); the caller points
    // the instance attributes.
    // The index is stable until release().
    int get(const Mesh& mesh, int frame);
    GpuMesh& at(int index) { return meshes_[static_cast<std::size_t>(index)]; }
    // Drops copies not used since `oldestFrame`.
    void release(int oldestFrame);
    // Forgets every copy without deleting it: the context that held them is gone.
    void abandon();
    int uploads() const { return uploads_; }

private:
    std::unordered_map<std::uint64_t, int> byRevision_;
    std::unordered_map<std::uint64_t, int> byContent_;
    std::vector<GpuMesh> meshes_;
    std::vector<std::uint64_t> contentOf_;  // per slot, 0 when free
    std::vector<int> free_;
    int uploads_ = 0;
};

}  // namespace tw::gl
