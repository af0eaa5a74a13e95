// RecordingRenderer: keeps what the last frame submitted, for tests and headless diagnostics.
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace tw {

class RecordingRenderer final : public Renderer {
public:
    struct MeshDraw {
        const Mesh* mesh;  // valid while the renderer that drew it keeps its mesh
        Mat4 localToWorld;
        Material material;  // a copy, as it was when drawn
    };
    struct BatchDraw {
        const Mesh* mesh;  // valid while the batch that drew it keeps its mesh
        std::vector<Mat4> localToWorld;
        std::vector<Color> colors;  // empty: all in the material's colour
        Material material;
    };
    struct ParticleDraw {
        const ParticleKind* kind;
        std::vector<ParticleInstance> particles;
    };
    struct LineDraw {
        std::vector<Vec3> worldPoints;
        LineStyle style;
    };

    void beginFrame(const FrameView& view) override;
    void drawMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material) override;
    void drawInstances(const Mesh& mesh, std::span<const Mat4> localToWorld,
                       std::span<const Color> colors, const Material& material) override;
    void drawLine(std::span<const Vec3> worldPoints, const LineStyle& style) override;
    void drawParticles(const ParticleKind& kind,
                       std::span<const ParticleInstance> particles) override;
    void endFrame() override { ++framesEnded_; }

    // The last frame begun.
    const FrameView& view() const { return view_; }
    const std::vector<MeshDraw>& meshes() const { return meshes_; }
    const std::vector<BatchDraw>& batches() const { return batches_; }
    const std::vector<LineDraw>& lines() const { return lines_; }
    const std::vector<ParticleDraw>& particles() const { return particles_; }
    int framesBegun() const { return framesBegun_; }
    int framesEnded() const { return framesEnded_; }

private:
    FrameView view_;
    std::vector<MeshDraw> meshes_;
    std::vector<BatchDraw> batches_;
    std::vector<LineDraw> lines_;
    std::vector<ParticleDraw> particles_;
    int framesBegun_ = 0;
    int framesEnded_ = 0;
};

}  // namespace tw
