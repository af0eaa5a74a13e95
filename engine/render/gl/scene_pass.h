// ScenePass: draws the 3D part of a frame — the sky under the frame's SkyLight, shadow map, lit
// instanced meshes (the sea's waves among them), transparent meshes and lines. Meshes are collected
// during the frame and drawn at its end, sorted into batches of one GPU mesh, one wave set and one
// texture, so a level of hundreds of objects built from a few primitives takes a few dozen calls.
#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_meshes.h"
#include "engine/render/gl/gpu_textures.h"
#include "engine/render/gl/material_style.h"
#include "engine/render/renderer.h"

namespace tw::gl {

// What the window's renderer adds to the frame's SkyLight (FrameView::sky): how much of the
// world gets the sun's shadows and at what detail.
struct Lighting {
    float shadowRadius = 45.0f;  // metres of ground around the view's focus that get shadows
    int shadowMapSize = 2048;    // texels a side; set to 0 when the GL cannot hold a map
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;  // meshes drawn (those outside the view are left out)
    int triangles = 0;
};

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    Lighting lighting;

    // Needs a current context; false when a program fails to build (logged).
    bool init(ShaderDialect dialect);
    // Forgets every GL object: the context is gone. init() again with the next one.
    void abandon();
    bool ready() const { return ready_; }

    void begin(const FrameView& view);
    void addMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material);
    // Copies of one mesh (see Renderer::drawInstances); those in view draw in one call.
    void addInstances(const Mesh& mesh, std::span<const Mat4> localToWorld,
                      std::span<const Color> colors, const Material& material);
    void addLine(std::span<const Vec3> points, const LineStyle& style);
    // Draws what was collected into the bound framebuffer of `width` × `height` pixels, and
    // adds the calls to `stats`.
    void draw(FrameStats& stats);

private:
    struct Item {
        int mesh;
        const SeaWaves* waves;
        GLuint texture;  // 0: none
        bool transparent;
        bool castsShadow;
        float depth;  // along the view, for sorting the transparent ones
        int instance;
    };
    struct InstanceData {
        float model[16];
        Vec4 color;
        Vec4 emission;
        Vec4 uv;  // the texture's scale and offset
    };
    struct LineVertex {
        Vec3 position;
        Vec4 color;
    };

    void drawSky();
    // Whether this frame draws the shadow pass: the graphics settings ask for it and the GL
    // can hold a shadow map.
    bool shadowsWanted() const;
    void drawShadowMap(FrameStats& stats);
    void drawItems(std::span<const Item> items, GlProgram& program, FrameStats* stats,
                   bool setWaves);
    void drawLines(FrameStats& stats);
    void setWaveUniforms(GlProgram& program, const SeaWaves* waves);
    void pointInstances(int firstInstance);
    bool ensureShadowMap();

    bool ready_ = false;
    GlProgram mesh_;
    GlProgram shadow_;
    GlProgram sky_;
    GlProgram line_;
    GpuMeshes meshes_;
    GpuTextures textures_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint lineVao_ = 0;
    GLuint lineBuffer_ = 0;
    GLsizeiptr lineCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint shadowTexture_ = 0;
    GLuint shadowFramebuffer_ = 0;
    int shadowSize_ = 0;

    FrameView view_;
    Mat4 viewProjection_{1.0f};
    Mat4 shadowMatrix_{1.0f};
    Vec3 cameraPosition_{0.0f};
    Vec3 viewForward_{0.0f, 0.0f, 1.0f};  // the way the camera looks, in the world
    Vec4 frustum_[6];
    int frame_ = 0;
    std::vector<Item> items_;
    std::vector<InstanceData> instances_;
    std::vector<InstanceData> sorted_;
    std::vector<LineVertex> lineVertices_;
};

}  // namespace tw::gl
