// GlRenderer: the window's renderer. It takes the render system's meshes, batches of
// instances and lines for the 3D pass and its particles over them, then draws the interface (the UI
// snapshot and the texts placed in the world) over it, all into the current GL context's default
// framebuffer at endFrame.
//
//   auto renderer = std::make_unique<gl::GlRenderer>(runtime, gl::Font::standard());
//   runtime.system<RenderSystem>().setRenderer(std::move(renderer));
#pragma once

#include <memory>

#include "engine/render/gl/font.h"
#include "engine/render/gl/particle_pass.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/renderer.h"

namespace tw {
class Runtime;
}

namespace tw::gl {

class GlRenderer final : public Renderer {
public:
    // Needs a current OpenGL 3.3 core (or ES 3) context with GLEW set up for it; `runtime`
    // must outlive the renderer. Programs are built on the first frame.
    GlRenderer(Runtime& runtime, std::shared_ptr<const Font> font,
               ShaderDialect dialect = kBuildDialect);
    ~GlRenderer() override;

    void beginFrame(const FrameView& view) override;
    void drawMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material) override;
    void drawInstances(const Mesh& mesh, std::span<const Mat4> localToWorld,
                       std::span<const Color> colors, const Material& material) override;
    void drawLine(std::span<const Vec3> worldPoints, const LineStyle& style) override;
    void drawParticles(const ParticleKind& kind,
                       std::span<const ParticleInstance> particles) override;
    void endFrame() override;

    // The context went away (lost, or replaced by the window): every GL object is forgotten
    // without a GL call, and all is built again in the next frame's context.
    void contextLost();
    // While false the renderer makes no GL call at all (there is no context to make them in);
    // frames are taken and dropped.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    // Calls and meshes of the last frame drawn.
    const FrameStats& lastFrame() const { return last_; }
    // False while the programs cannot be built (nothing is drawn, the game goes on).
    bool ready() const { return scene_.ready() && ui_.ready() && particles_.ready(); }
    Lighting& lighting() { return scene_.lighting; }

private:
    void ensureReady();
    void drawInterface();

    Runtime& runtime_;
    std::shared_ptr<const Font> font_;
    ShaderDialect dialect_;
    ScenePass scene_;
    ParticlePass particles_;
    UiPass ui_;
    FrameView view_;
    FrameStats stats_;
    FrameStats last_;
    bool failed_ = false;  // a build failed in this context; not retried every frame
    bool drawing_ = true;
};

}  // namespace tw::gl
