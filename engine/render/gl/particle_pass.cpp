/*
 * Gathers a frame's particles in one CPU array, one batch per added kind, then uploads the array
 * once and draws each batch with a single instanced call on a shared quad or cube. After init,
 * each frame runs begin, add and draw in that order: begin stores the view that add needs for
 * sorting and draw needs for its uniforms. A batch is only a range in the shared array, so batches
 * can be reordered without moving particles. Until init succeeds, add and draw do nothing.
 */
#include "engine/render/gl/particle_pass.h"

#include <algorithm>
#include <numeric>

#include "engine/render/gl/scene_pass.h"

namespace tw::gl {

namespace {

constexpr GLuint kInstanceLocation = 2;  // 2 position and size, 3 colour, 4 velocity and turn

// Corners in [-0.5, 0.5] with a normal facing -z (towards a camera looking along +z).
constexpr float kQuadVertices[] = {
    -0.5f, -0.5f, 0.0f, 0.0f, 0.0f, -1.0f, 0.5f,  -0.5f, 0.0f, 0.0f, 0.0f, -1.0f,
    0.5f,  0.5f,  0.0f, 0.0f, 0.0f, -1.0f, -0.5f, 0.5f,  0.0f, 0.0f, 0.0f, -1.0f,
};
constexpr unsigned short kQuadIndices[] = {0, 1, 2, 0, 2, 3};

// A unit cube, four vertices a face, so each face has its own normal.
struct CubeData {
    // Six floats a vertex, position then normal, the same layout makeShape sets up for the quad.
    float vertices[24 * 6];
    unsigned short indices[36];
};

// Builds the cube face by face. For f = 3 the axis is 1 (y), so u is 2 and v is 0: the face lies
// at y = -0.5 with normal (0, -1, 0), and its corners run over z and x.
constexpr CubeData makeCube() {
    CubeData d{};
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        // Two axes across the face.
        const int axis = f / 2;
        // Both faces of an axis use the same corner order, so they wind in opposite senses seen
        // from outside. Culling is off in draw, which lets both show.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int c = 0; c < 4; ++c) {
            float* out = d.vertices + (f * 4 + c) * 6;
            out[axis] = n[f][axis] * 0.5f;
            out[u] = corners[c][0];
            out[v] = corners[c][1];
            out[3] = n[f][0];
            out[4] = n[f][1];
            out[5] = n[f][2];
        }
        // Each face owns four vertices, so face 2 starts at 8 and gets the triangles 8, 9, 10 and
        // 8, 10, 11.
        const auto b = static_cast<unsigned short>(f * 4);
        const unsigned short tri[6] = {
            b, static_cast<unsigned short>(b + 1), static_cast<unsigned short>(b + 2),
            b, static_cast<unsigned short>(b + 2), static_cast<unsigned short>(b + 3)};
        for (int i = 0; i < 6; ++i)
            d.indices[f * 6 + i] = tri[i];
    }
    return d;
}

constexpr CubeData kCube = makeCube();

// Solid pieces first, then what is laid over, then added light.
int drawRank(const ParticleKind& kind) {
    // Tested before the blend, so a cube kind ranks first even when it adds light.
    if (kind.facing == ParticleFacing::Cube) return 0;
    return kind.blend == ParticleBlend::Alpha ? 1 : 2;
}

}  // namespace

ParticlePass::~ParticlePass() {
    // Without ready_ there is nothing to delete: init makes no buffers when the program fails, and
    // abandon has dropped the names.
    if (!ready_) return;
    for (Shape* s : {&quad_, &cube_}) {
        glDeleteVertexArrays(1, &s->vao);
        glDeleteBuffers(1, &s->vertices);
        glDeleteBuffers(1, &s->indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

void ParticlePass::makeShape(Shape& shape, std::span<const float> vertices,
                             std::span<const unsigned short> indices) {
    glGenVertexArrays(1, &shape.vao);
    glGenBuffers(1, &shape.vertices);
    glGenBuffers(1, &shape.indices);
    glBindVertexArray(shape.vao);
    glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The index buffer binding belongs to the vertex array, so it is made while shape.vao is bound
    // and left in place.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STATIC_DRAW);
    // The instance attributes come from the one instance buffer, pointed at per batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A divisor of 1 steps these attributes once per instance instead of once per vertex.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(kInstanceLocation + i);
        glVertexAttribDivisor(kInstanceLocation + i, 1);
    }
    glBindVertexArray(0);
    shape.indexCount = static_cast<GLsizei>(indices.size());
}

bool ParticlePass::init(ShaderDialect dialect) {
    ready_ = program_.build(particleShader(), dialect);
    if (!ready_) return false;
    glGenBuffers(1, &instanceBuffer_);
    instanceCapacity_ = 0;
    makeShape(quad_, kQuadVertices, kQuadIndices);
    makeShape(cube_, kCube.vertices, kCube.indices);
    return true;
}

void ParticlePass::abandon() {
    // Clearing ready_ also keeps the destructor from deleting names that belonged to the lost
    // context.
    ready_ = false;
    program_.abandon();
    quad_ = {};
    cube_ = {};
    instanceBuffer_ = 0;
    instanceCapacity_ = 0;
}

void ParticlePass::begin(const FrameView& view) {
    view_ = view;
    // The columns of the inverse view are the camera's axes and place in the world: column 3 is
    // its position, column 2 its forward direction.
    const Mat4 cameraToWorld = glm::inverse(view.view);
    cameraPosition_ = Vec3(cameraToWorld[3]);
    cameraForward_ = Vec3(cameraToWorld[2]);
    batches_.clear();
    instances_.clear();
}

void ParticlePass::add(const ParticleKind& kind, std::span<const ParticleInstance> particles) {
    if (!ready_ || particles.empty()) return;
    const int first = static_cast<int>(instances_.size());
    // Added light sums to the same result in any order, and cubes are sorted out by the depth
    // buffer, so neither pays for a sort.
    if (kind.blend == ParticleBlend::Alpha && kind.facing != ParticleFacing::Cube) {
        // Far ones first, so the near ones are laid over them.
        depths_.resize(particles.size());
        order_.resize(particles.size());
        for (std::size_t i = 0; i < particles.size(); ++i)
            depths_[i] =
                glm::dot(Vec3(particles[i].positionSize) - cameraPosition_, cameraForward_);
        // Sorts indices rather than whole instances. Depths 5, 20 and 10 give the order 1, 2, 0.
        std::iota(order_.begin(), order_.end(), 0);
        std::sort(order_.begin(), order_.end(), [this](int a, int b) {
            return depths_[static_cast<std::size_t>(a)] > depths_[static_cast<std::size_t>(b)];
        });
        for (int i : order_)
            instances_.push_back(particles[static_cast<std::size_t>(i)]);
    } else {
        instances_.insert(instances_.end(), particles.begin(), particles.end());
    }
    // Stores an index, not a pointer, because instances_ may move as later kinds are added.
    batches_.push_back({&kind, first, static_cast<int>(particles.size())});
}

void ParticlePass::drawBatch(const Batch& batch, FrameStats& stats) {
    const ParticleKind& kind = *batch.kind;
    const bool cube = kind.facing == ParticleFacing::Cube;
    const Shape& shape = cube ? cube_ : quad_;
    program_.set("uFacing", static_cast<int>(kind.facing));
    program_.set("uShape", static_cast<int>(kind.shape));
    program_.set("uCube", cube ? 1 : 0);
    program_.set("uStretch", kind.stretchSeconds);
    const bool additive = kind.blend == ParticleBlend::Additive;
    program_.set("uAdditive", additive ? 1.0f : 0.0f);
    // Additive keeps all of what is behind and adds to it; otherwise the particle's alpha takes
    // that share away.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(cube ? GL_TRUE : GL_FALSE);
    glBindVertexArray(shape.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    // The batch is selected by moving the attribute pointers. With first = 10, attribute 1 starts
    // ten instances and one Vec4 into the buffer.
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(ParticleInstance);
    for (GLuint i = 0; i < 3; ++i) {
        glVertexAttribPointer(kInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * sizeof(Vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            batch.count);
    ++stats.drawCalls;
    stats.instances += batch.count;
    stats.triangles += batch.count * shape.indexCount / 3;
}

void ParticlePass::draw(const SkyLight& sky, FrameStats& stats) {
    if (!ready_ || batches_.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(ParticleInstance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows at least twofold, so a slowly rising particle count does not reallocate the buffer
    // every frame.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
    // A stable sort keeps kinds of equal rank in the order they were added.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        return drawRank(*a.kind) < drawRank(*b.kind);
    });

    const Mat4 cameraToWorld = glm::inverse(view_.view);
    program_.use();
    program_.set("uViewProjection", view_.projection * view_.view);
    program_.set("uCameraRight", glm::normalize(Vec3(cameraToWorld[0])));
    program_.set("uCameraUp", glm::normalize(Vec3(cameraToWorld[1])));
    program_.set("uCameraPosition", cameraPosition_);
    // A sun direction of almost no length would divide by zero, so straight up stands in.
    const float sunLength = glm::length(sky.sunDirection);
    program_.set("uSunDirection",
                 sunLength > 1e-6f ? sky.sunDirection / sunLength : Vec3(0.0f, 1.0f, 0.0f));
    program_.set("uFogColor", sky.horizonColor);
    program_.set("uFogRange", Vec2(sky.fogStart, sky.fogEnd));
    glViewport(0, 0, view_.width, view_.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const Batch& batch : batches_)
        drawBatch(batch, stats);
    glBindVertexArray(0);
    // Clearing the depth buffer obeys the depth mask, so leaving it off would stop the next clear
    // from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace tw::gl
