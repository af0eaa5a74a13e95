// RenderSystem: draws the run's frames. Cameras, mesh renderers, instanced mesh batches, line
// renderers and skies join it while they are enabled on active objects (in the loaded and the
// persistent scene alike); once a frame, after lateUpdate, it hands the main camera's view and
// every visible renderer to the current Renderer (the null one until the window installs
// another). Reach it with runtime().system<RenderSystem>().
#pragma once

#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/renderer.h"

namespace tw {

class Camera;
class InstancedMeshBatch;
class LineRenderer;
class MeshRenderer;
class Runtime;
class Sky;

class RenderSystem final : public System {
public:
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;

    // Draws one frame: beginFrame, the meshes with a mesh, the batches with a mesh and an
    // instance, the lines with two points or more, the loaded scene's particles (moved on by
    // the frame's game time first), endFrame. Without a main camera the frame is begun and
    // ended with nothing drawn (and particles stand still).
    void afterLateUpdate(float unscaledDeltaSeconds) override;

    // Replaces the renderer; nullptr puts the null renderer back.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer& renderer() { return *renderer_; }

    // The run's graphics settings (high until set), handed to the renderer with every frame
    // from the next one on.
    void setGraphics(const GraphicsSettings& settings) { graphics_ = settings; }
    const GraphicsSettings& graphics() const { return graphics_; }

    // The light of the Sky enabled last on an active object, or a clear noon without one.
    const SkyLight& skyLight() const;

    // See Camera::main.
    Camera* mainCamera() const;
    // Enabled cameras on active objects, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The mesh and line renderers and the batches drawn this frame (enabled, on active objects),
    // in the order they joined; pointers are good until one is disabled or destroyed.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
    const std::vector<InstancedMeshBatch*>& meshBatches() const { return batches_; }

private:
    friend class Camera;
    friend class MeshRenderer;
    friend class LineRenderer;
    friend class InstancedMeshBatch;
    friend class Sky;
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(LineRenderer& renderer);
    void remove(LineRenderer& renderer);
    void add(InstancedMeshBatch& batch);
    void remove(InstancedMeshBatch& batch);
    void add(Sky& sky);
    void remove(Sky& sky);
    template <class T>
    void join(std::vector<T*>& list, T& item);
    template <class T>
    void leave(std::vector<T*>& list, T& item);
    template <class T>
    static void release(std::vector<T*>& list);

    Runtime& runtime_;
    std::unique_ptr<Renderer> renderer_;
    GraphicsSettings graphics_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<LineRenderer*> lines_;
    std::vector<InstancedMeshBatch*> batches_;
    std::vector<Sky*> skies_;
    std::vector<Vec3> linePoints_;  // reused each frame
};

}  // namespace tw
