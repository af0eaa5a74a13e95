// Renderer: what draws a frame. The render system hands it, once a frame after lateUpdate,
// the main camera's view and every visible mesh, batch of instances and line. The null renderer
// draws nothing (headless runs); the OpenGL one draws to the window.
#pragma once

#include <span>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/material.h"
#include "engine/render/particle_kind.h"
#include "engine/render/sky_light.h"

namespace tw {

class Camera;
class Mesh;

// The view a frame is drawn from.
struct FrameView {
    const Camera* camera = nullptr;  // the main camera; nullptr: none, and nothing is drawn
    Mat4 view{1.0f};                 // world to view space
    Mat4 projection{1.0f};           // view to clip space
    int width = 0;                   // screen pixels
    int height = 0;
    float timeSeconds = 0.0f;     // scaled game time (Time::time), which moves the sea's waves
    GraphicsSettings graphics{};  // the run's (RenderSystem::graphics)
    SkyLight sky{};               // the scene's (RenderSystem::skyLight)
};

struct LineStyle {
    float startWidth = 0.1f;  // world units, at the first point
    float endWidth = 0.1f;    // at the last point; widths in between are interpolated
    Color color = kColorWhite;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame (clears the screen). Every other call of the frame comes before
    // endFrame(); references passed in are valid only during the call.
    virtual void beginFrame(const FrameView& view) = 0;
    virtual void drawMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material) = 0;
    // Copies of one mesh, one per matrix; colors is empty (all in the material's colour) or
    // holds one colour per matrix. A renderer that cannot draw them together draws each as a
    // mesh of its own, which is what this default does.
    virtual void drawInstances(const Mesh& mesh, std::span<const Mat4> localToWorld,
                               std::span<const Color> colors, const Material& material) {
        if (colors.empty()) {
            for (const Mat4& m : localToWorld)
                drawMesh(mesh, m, material);
            return;
        }
        Material tinted = material;
        for (std::size_t i = 0; i < localToWorld.size(); ++i) {
            tinted.color = colors[i];
            drawMesh(mesh, localToWorld[i], tinted);
        }
    }
    // A line through at least two world-space points.
    virtual void drawLine(std::span<const Vec3> worldPoints, const LineStyle& style) = 0;
    // The live particles of one kind, drawn in one call over the world's meshes (see
    // ParticleSystem). A renderer without particles draws nothing of them.
    virtual void drawParticles(const ParticleKind& /*kind*/,
                               std::span<const ParticleInstance> /*particles*/) {}
    virtual void endFrame() = 0;
    // False for a renderer that shows nothing (headless runs): the render system then skips
    // the walk over every mesh and line, whose world matrices nobody would look at.
    virtual bool drawsAnything() const { return true; }
};

class NullRenderer final : public Renderer {
public:
    void beginFrame(const FrameView& /*view*/) override {}
    void drawMesh(const Mesh& /*mesh*/, const Mat4& /*localToWorld*/,
                  const Material& /*material*/) override {}
    void drawInstances(const Mesh& /*mesh*/, std::span<const Mat4> /*localToWorld*/,
                       std::span<const Color> /*colors*/, const Material& /*material*/) override {}
    void drawLine(std::span<const Vec3> /*worldPoints*/, const LineStyle& /*style*/) override {}
    void endFrame() override {}
    bool drawsAnything() const override { return false; }
};

}  // namespace tw
