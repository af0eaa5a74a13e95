// Cost of handing a frame to the renderer against a plain loop making the same draw calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace {

// Also the item count per frame in both benchmarks, so their rates read as draws per second.
constexpr int kRenderers = 2000;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// Takes each draw and does nothing else with it.
class CountingRenderer final : public tw::Renderer {
public:
    // Taking the address forces the view to be really built in memory, though nothing reads it.
    void beginFrame(const tw::FrameView& view) override { benchmark::DoNotOptimize(&view); }
    void drawMesh(const tw::Mesh& mesh, const tw::Mat4& localToWorld,
                  const tw::Material& material) override {
        benchmark::DoNotOptimize(&mesh);
        benchmark::DoNotOptimize(&localToWorld);
        benchmark::DoNotOptimize(&material);
        // A running total gives the calls a visible result that the benchmarks read at the end.
        ++draws;
    }
    void drawLine(std::span<const tw::Vec3> points, const tw::LineStyle& /*style*/) override {
        benchmark::DoNotOptimize(points.data());
    }
    void endFrame() override {}
    long draws = 0;
};

// 2,000 boxes, each on its own object, seen by one main camera; the objects move each frame
// so every world matrix is recomputed.
struct Scene {
    // The renderers are kept as raw pointers into the runtime's scene, so the runtime must outlive
    // this object. All the boxes share one mesh.
    explicit Scene(tw::Runtime& rt) {
        auto box = tw::Mesh::box();
        tw::GameObjectDef cam;
        // The tag is set before creation so that Camera::main() can find this camera; the baseline
        // dereferences that result directly.
        cam.tag = "MainCamera";
        rt.activeScene().create(cam).addComponent<tw::Camera>();
        for (int i = 0; i < kRenderers; ++i) {
            auto& r = rt.activeScene().create("box").addComponent<tw::MeshRenderer>(box);
            renderers.push_back(&r);
        }
    }
    void move(float t) {
        for (tw::MeshRenderer* r : renderers)
            r->transform().setLocalPosition({t, 0.0f, 0.0f});
    }
    std::vector<tw::MeshRenderer*> renderers;
};

void BM_RenderFrame(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    Scene scene(rt);
    auto& system = rt.system<tw::RenderSystem>();
    auto owned = std::make_unique<CountingRenderer>();
    // The system takes ownership below, so this reference is what still reaches the counter
    // afterwards.
    CountingRenderer& counter = *owned;
    system.setRenderer(std::move(owned));
    float t = 0.0f;
    for (auto _ : state) {
        // Moving the objects is inside the timed loop here and in the baseline, so its cost weighs
        // on both alike.
        scene.move(t += 0.01f);
        // Calls the render system directly instead of stepping the runtime, which keeps the other
        // systems out of the timing.
        system.afterLateUpdate(0.02f);
    }
    benchmark::DoNotOptimize(counter.draws);
    state.SetItemsProcessed(state.iterations() * kRenderers);
}
BENCHMARK(BM_RenderFrame);

void BM_RenderFrame_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    Scene scene(rt);
    CountingRenderer counter;
    const tw::Camera& cam = *tw::Camera::main();
    float t = 0.0f;
    for (auto _ : state) {
        scene.move(t += 0.01f);
        // Rebuilt each frame, so both camera matrices are asked for as often as frames are drawn.
        tw::FrameView view{&cam, cam.viewMatrix(), cam.projectionMatrix(), 1280, 720};
        counter.beginFrame(view);
        for (const tw::MeshRenderer* r : scene.renderers) {
            // The matrix is fetched after the move, so the cost of recomputing it falls inside
            // this loop.
            counter.drawMesh(*r->mesh(), r->transform().localToWorldMatrix(), *r->material());
        }
        counter.endFrame();
    }
    benchmark::DoNotOptimize(counter.draws);
    state.SetItemsProcessed(state.iterations() * kRenderers);
}
BENCHMARK(BM_RenderFrame_Baseline);

}  // namespace

BENCHMARK_MAIN();
