/*
 * Keeps one set of GL buffers per distinct mesh content and hands out slot numbers for them. A
 * mesh is looked up by revision, then by content hash, and uploaded only when both miss.
 * contentOf_ runs parallel to meshes_, and a zero in it marks a slot waiting in free_ for reuse.
 * get stamps each slot with the frame that used it, and release frees slots by that stamp, after
 * which their numbers may come to mean other meshes.
 */
#include "engine/render/gl/gpu_meshes.h"

#include <algorithm>
#include <cstring>

namespace tw::gl {

namespace {

constexpr int kFloatsPerVertex = 10;  // position, normal, colour

std::uint64_t hashBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The running hash passes from one array to the next, so the order of these calls is part of the
// result. Colours count too: the same shape in other colours gets its own slot.
std::uint64_t contentHash(const Mesh& mesh) {
    std::uint64_t h = 14695981039346656037ull;
    h = hashBytes(h, mesh.positions().data(), mesh.positions().size_bytes());
    h = hashBytes(h, mesh.normals().data(), mesh.normals().size_bytes());
    h = hashBytes(h, mesh.indices().data(), mesh.indices().size_bytes());
    h = hashBytes(h, mesh.colors().data(), mesh.colors().size_bytes());
    return h | 1;  // never 0, which marks a free slot
}

void destroy(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
    m = {};
}

}  // namespace

// Needs the GL context current, unless abandon has emptied the lists, in which case no GL call is
// made.
GpuMeshes::~GpuMeshes() {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        if (contentOf_[i]) destroy(meshes_[i]);
    }
}

// A known revision is taken to mean unchanged content, and the mesh data is not looked at again. A
// new revision with content already uploaded is recorded as another key to the same slot, so the
// next call skips the hash.
int GpuMeshes::get(const Mesh& mesh, int frame) {
    if (auto it = byRevision_.find(mesh.revision()); it != byRevision_.end()) {
        meshes_[static_cast<std::size_t>(it->second)].lastFrame = frame;
        return it->second;
    }
    const std::uint64_t content = contentHash(mesh);
    if (auto it = byContent_.find(content); it != byContent_.end()) {
        byRevision_.emplace(mesh.revision(), it->second);
        meshes_[static_cast<std::size_t>(it->second)].lastFrame = frame;
        return it->second;
    }

    GpuMesh m;
    std::vector<float> interleaved;
    interleaved.reserve(static_cast<std::size_t>(mesh.vertexCount()) * kFloatsPerVertex);
    // The box starts at the first vertex rather than at zero, which would pull the origin into it:
    // x values 2 and 5 give 2 to 5, not 0 to 5. The radius is measured from the mesh's origin, so
    // there it would be 5.
    if (mesh.vertexCount() > 0) m.boundsMin = m.boundsMax = mesh.positions()[0];
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const Vec3 p = mesh.positions()[static_cast<std::size_t>(i)];
        const Vec3 n = mesh.normals()[static_cast<std::size_t>(i)];
        // Meshes without colours are filled with white so that every mesh shares one vertex
        // layout.
        const Color c = mesh.hasColors() ? mesh.colors()[static_cast<std::size_t>(i)] : kColorWhite;
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        m.radius = std::max(m.radius, glm::length(p));
        m.boundsMin = glm::min(m.boundsMin, p);
        m.boundsMax = glm::max(m.boundsMax, p);
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // Ten 4-byte floats make 40 bytes a vertex, with the normal at byte 12 and the colour at byte
    // 24.
    constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kVertexColorLocation);
    glVertexAttribPointer(kVertexColorLocation, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    // The vertex array records this binding, so it must still be bound here, and is unbound only
    // afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size_bytes()),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(mesh.indices().size());
    m.lastFrame = frame;
    ++uploads_;

    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        meshes_[static_cast<std::size_t>(slot)] = m;
        contentOf_[static_cast<std::size_t>(slot)] = content;
    } else {
        slot = static_cast<int>(meshes_.size());
        meshes_.push_back(m);
        contentOf_.push_back(content);
    }
    byContent_.emplace(content, slot);
    byRevision_.emplace(mesh.revision(), slot);
    return slot;
}

void GpuMeshes::release(int oldestFrame) {
    bool any = false;
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        // A mesh last used in oldestFrame itself stays: with 100, one stamped 99 goes and one
        // stamped 100 is kept.
        if (!contentOf_[i] || meshes_[i].lastFrame >= oldestFrame) continue;
        destroy(meshes_[i]);
        // The hash is the map's key, so the entry has to go before contentOf_ is zeroed.
        byContent_.erase(contentOf_[i]);
        contentOf_[i] = 0;
        free_.push_back(static_cast<int>(i));
        any = true;
    }
    if (!any) return;
    // Several revisions can point at one slot, so the whole map is swept. A leftover entry would
    // make get return a freed slot, or another mesh once the slot is reused.
    std::erase_if(byRevision_, [&](const auto& entry) {
        return contentOf_[static_cast<std::size_t>(entry.second)] == 0;
    });
}

// Makes no GL call, because the names belonged to a context that is gone. All slot numbers handed
// out before are void.
void GpuMeshes::abandon() {
    byRevision_.clear();
    byContent_.clear();
    meshes_.clear();
    contentOf_.clear();
    free_.clear();
}

}  // namespace tw::gl
