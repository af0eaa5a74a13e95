/*
 * Copies each draw call into a list for its type; beginFrame empties the lists, so a frame stays
 * readable after endFrame until the next begins. Meshes and particle kinds are kept by address
 * only, everything else by value.
 */
#include "engine/render/recording_renderer.h"

namespace tw {

void RecordingRenderer::beginFrame(const FrameView& view) {
    view_ = view;
    meshes_.clear();
    batches_.clear();
    lines_.clear();
    particles_.clear();
    ++framesBegun_;
}

void RecordingRenderer::drawMesh(const Mesh& mesh, const Mat4& localToWorld,
                                 const Material& material) {
    meshes_.push_back({&mesh, localToWorld, material});
}

void RecordingRenderer::drawInstances(const Mesh& mesh, std::span<const Mat4> localToWorld,
                                      std::span<const Color> colors, const Material& material) {
    batches_.push_back({&mesh,
                        {localToWorld.begin(), localToWorld.end()},
                        {colors.begin(), colors.end()},
                        material});
}

void RecordingRenderer::drawLine(std::span<const Vec3> worldPoints, const LineStyle& style) {
    // The points must be copied: the render system refills one buffer for each line, so a kept
    // span would show a later line's points.
    lines_.push_back({{worldPoints.begin(), worldPoints.end()}, style});
}

void RecordingRenderer::drawParticles(const ParticleKind& kind,
                                      std::span<const ParticleInstance> particles) {
    particles_.push_back({&kind, {particles.begin(), particles.end()}});
}

}  // namespace tw
