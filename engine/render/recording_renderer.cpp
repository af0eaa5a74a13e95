/*
 * Replaces drawing with lists that are cleared at each beginFrame and can be read until the next
 * one.
 */
#include "engine/render/recording_renderer.h"

namespace tw {

void RecordingRenderer::beginFrame(const FrameView& view) {
    view_ = view;
    meshes_.clear();
    lines_.clear();
    ++framesBegun_;
}

void RecordingRenderer::drawMesh(const Mesh& mesh, const Mat4& localToWorld,
                                 const Material& material) {
    meshes_.push_back({&mesh, localToWorld, material});
}

void RecordingRenderer::drawLine(std::span<const Vec3> worldPoints, const LineStyle& style) {
    // The span is valid only during the call, so the points are copied.
    lines_.push_back({{worldPoints.begin(), worldPoints.end()}, style});
}

}  // namespace tw
