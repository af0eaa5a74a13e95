// ParticlePass: draws the frame's particles over the world, after its meshes: one instanced
// call per kind with live particles. Laid-over kinds (smoke, spray) are drawn far to near and
// before the kinds that add light (flashes, sparks); the tumbling pieces of a wreck are drawn
// first, into the depth buffer, as the solid things they are. None of them writes depth
// otherwise, so a cloud of smoke never cuts holes in another.
#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/particle_kind.h"
#include "engine/render/renderer.h"

namespace tw::gl {

struct FrameStats;

class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Needs a current context; false when the program fails to build (logged).
    bool init(ShaderDialect dialect);
    // Forgets every GL object: the context is gone.
    void abandon();
    bool ready() const { return ready_; }

    void begin(const FrameView& view);
    // One kind's live particles; copied, so the span need only last the call. `kind` must
    // last until draw.
    void add(const ParticleKind& kind, std::span<const ParticleInstance> particles);
    // Draws what was collected into the bound framebuffer, its depth buffer holding the
    // world's, and adds the calls to `stats`.
    void draw(const SkyLight& sky, FrameStats& stats);

private:
    struct Batch {
        const ParticleKind* kind;
        int first;
        int count;
    };
    struct Shape {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    void makeShape(Shape& shape, std::span<const float> vertices,
                   std::span<const unsigned short> indices);
    void drawBatch(const Batch& batch, FrameStats& stats);

    bool ready_ = false;
    GlProgram program_;
    Shape quad_;
    Shape cube_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    FrameView view_;
    Vec3 cameraPosition_{0.0f};
    Vec3 cameraForward_{0.0f, 0.0f, 1.0f};
    std::vector<Batch> batches_;
    std::vector<ParticleInstance> instances_;
    std::vector<float> depths_;
    std::vector<int> order_;
};

}  // namespace tw::gl
