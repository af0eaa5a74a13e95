/*
 * Hands what a frame submits to three passes and issues their drawing together in endFrame.
 * beginFrame must come first: it builds missing programs, resets the counters and keeps the view
 * that endFrame reads again, so the view's camera has to stay alive until endFrame returns. Once a
 * build fails, frames are dropped until contextLost clears the mark.
 */
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_snapshot.h"
#include "engine/ui/ui_system.h"

namespace tw::gl {

// A null font is swapped for the built-in one here, so ensureReady can dereference font_ without a
// check.
GlRenderer::GlRenderer(Runtime& runtime, std::shared_ptr<const Font> font, ShaderDialect dialect)
    : runtime_(runtime), font_(font ? std::move(font) : Font::fallback()), dialect_(dialect) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::contextLost() {
    scene_.abandon();
    particles_.abandon();
    ui_.abandon();
    failed_ = false;
}

// Passes already built are skipped and a failure in one does not keep the others from being tried,
// but ready() needs all three before anything is drawn.
void GlRenderer::ensureReady() {
    if (!drawing_ || failed_ || ready()) return;
    if (!scene_.ready() && !scene_.init(dialect_)) failed_ = true;
    if (!particles_.ready() && !particles_.init(dialect_)) failed_ = true;
    if (!ui_.ready() && !ui_.init(dialect_, *font_)) failed_ = true;
}

void GlRenderer::beginFrame(const FrameView& view) {
    ensureReady();
    view_ = view;
    stats_ = {};
    if (view.camera) {
        scene_.begin(view);
        particles_.begin(view);
    }
    ui_.begin(view.width, view.height);
}

void GlRenderer::drawMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material) {
    scene_.addMesh(mesh, localToWorld, material);
}

void GlRenderer::drawInstances(const Mesh& mesh, std::span<const Mat4> localToWorld,
                               std::span<const Color> colors, const Material& material) {
    scene_.addInstances(mesh, localToWorld, colors, material);
}

void GlRenderer::drawLine(std::span<const Vec3> worldPoints, const LineStyle& style) {
    scene_.addLine(worldPoints, style);
}

void GlRenderer::drawParticles(const ParticleKind& kind,
                               std::span<const ParticleInstance> particles) {
    particles_.add(kind, particles);
}

void GlRenderer::drawInterface() {
    const ui::UiSnapshot snapshot = ui::snapshot(runtime_);
    // Texts in the world face the camera, their em as tall as characterSize world units.
    if (const Camera* camera = view_.camera) {
        for (const ui::TextMesh* t : runtime_.findObjectsOfType<ui::TextMesh>()) {
            if (!t->enabled() || t->text.empty()) continue;
            const Vec3 at = t->transform().position();
            const Vec3 p = camera->worldToScreenPoint(at);
            if (p.z <= camera->nearClipPlane) continue;
            const Vec3 top = camera->worldToScreenPoint(at + camera->up() * t->characterSize);
            const float pixels = glm::length(Vec2(top) - Vec2(p));
            // The layout box is a square 20 ems wide, centred on the projected point: at 24 pixels
            // an em it is 480 wide and starts 240 left of p.x.
            const float w = pixels * 20.0f;
            ui_.addText(t->text, pixels, {p.x - w * 0.5f, p.y - w * 0.5f, w, w},
                        ui::TextAnchor::MiddleCenter, t->color);
        }
    }
    const auto* uiSystem = runtime_.findSystem<ui::UiSystem>();
    for (const ui::UiElement& e : snapshot.elements) {
        const GameObject* object = e.object.get();
        const bool pressed = uiSystem && object && uiSystem->isHeld(*object);
        ui_.addElement(e, pressed);
    }
}

void GlRenderer::endFrame() {
    if (!drawing_ || !ready()) return;
    if (view_.camera) {
        scene_.draw(stats_);
        particles_.draw(view_.sky, stats_);
    } else {
        // With no camera the scene pass does not run, so the viewport and the clear are done here
        // before the interface is drawn.
        const Vec3 c = view_.sky.horizonColor;
        glViewport(0, 0, view_.width, view_.height);
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    drawInterface();
    ui_.draw(stats_);
    // Reached only by a frame that was drawn, so lastFrame() keeps the older counts while frames
    // are dropped.
    last_ = stats_;
}

}  // namespace tw::gl
