/*
 * Gathers the scene's drawable components and submits them to the renderer once a frame.
 * Components sit in lists of raw pointers, and each item's system_ marks that it is listed, which
 * join and leave keep in step. afterLateUpdate fills a FrameView, then sends meshes, batches,
 * lines and particles between beginFrame and endFrame. Without a main camera, or with a renderer
 * that draws nothing, the frame still begins and ends, but no lazy mesh is made and no particle
 * ages.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/instanced_mesh_batch.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sky.h"

namespace tw {

// Joining keeps the order: the main camera is the earliest one, and frames draw in a stable
// order.
template <class T>
void RenderSystem::join(std::vector<T*>& list, T& item) {
    // A repeated add changes nothing, so an item is never listed, and drawn, twice.
    if (item.system_ == this) return;
    item.system_ = this;
    list.push_back(&item);
}

template <class T>
void RenderSystem::leave(std::vector<T*>& list, T& item) {
    // Past this test the item is surely in the list, so find cannot return end(), which erase must
    // not be given.
    if (item.system_ != this) return;
    item.system_ = nullptr;
    list.erase(std::find(list.begin(), list.end(), &item));
}

template <class T>
void RenderSystem::release(std::vector<T*>& list) {
    for (T* item : list)
        item->system_ = nullptr;
    list.clear();
}

RenderSystem::RenderSystem(Runtime& runtime)
    : runtime_(runtime), renderer_(std::make_unique<NullRenderer>()) {}

RenderSystem::~RenderSystem() {
    // Components normally leave with their scenes first; any left must not point back here.
    release(cameras_);
    release(meshes_);
    release(lines_);
    release(batches_);
    release(skies_);
}

void RenderSystem::afterLateUpdate(float /*unscaledDeltaSeconds*/) {
    FrameView view;
    view.width = screen::width();
    view.height = screen::height();
    view.timeSeconds = runtime_.time().time();
    view.graphics = graphics_;
    view.sky = skyLight();
    const Camera* camera = mainCamera();
    if (camera) {
        view.camera = camera;
        view.view = camera->viewMatrix();
        view.projection = camera->projectionMatrix();
    }
    renderer_->beginFrame(view);
    if (camera && renderer_->drawsAnything()) {
        for (const MeshRenderer* m : meshes_) {
            const Mesh* mesh = m->mesh();  // a lazy mesh is made here, on its first draw
            if (!mesh || mesh->triangleCount() == 0) continue;
            renderer_->drawMesh(*mesh, m->transform().localToWorldMatrix(), *m->material_);
        }
        for (const InstancedMeshBatch* b : batches_) {
            // Tested before mesh(), so a batch with no instances does not cause its lazy mesh to
            // be made.
            if (b->matrices_.empty()) continue;
            const Mesh* mesh = b->mesh();  // a lazy mesh is made here, on its first draw
            if (!mesh || mesh->triangleCount() == 0) continue;
            renderer_->drawInstances(*mesh, b->matrices_, b->colors_, *b->material_);
        }
        for (const LineRenderer* l : lines_) {
            if (l->positionCount() < 2) continue;
            // One buffer serves every line and is overwritten by the next, so a renderer that
            // needs the points after drawLine must copy them.
            l->worldPositionsInto(linePoints_);
            renderer_->drawLine(linePoints_, l->style());
        }
        // Particles move by game time just before they are drawn, so a paused game holds
        // them still; only the loaded scene has any.
        if (ParticleSystem* particles = runtime_.activeScene().findSystem<ParticleSystem>()) {
            // Particles emitted earlier in the frame are aged before they are first seen: with a
            // life of 0.5 s and a step of 0.02 s, one is first drawn at 0.04 of its life.
            particles->advance(runtime_.time().deltaTime());
            particles->draw(*renderer_);
        }
    }
    renderer_->endFrame();
}

void RenderSystem::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Null becomes a NullRenderer, since afterLateUpdate uses renderer_ without a test.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

const SkyLight& RenderSystem::skyLight() const {
    // Static because a reference to it is returned and must outlive the call.
    static const SkyLight kClearNoon{};
    // The sky that joined last wins; when it leaves, the one before it takes over.
    return skies_.empty() ? kClearNoon : skies_.back()->light;
}

Camera* RenderSystem::mainCamera() const {
    // A camera that leaves and joins again goes to the back, so another with the tag may become
    // the main one.
    for (Camera* c : cameras_) {
        if (c->gameObject().compareTag("MainCamera")) return c;
    }
    return nullptr;
}

void RenderSystem::add(Camera& camera) {
    join(cameras_, camera);
}
void RenderSystem::remove(Camera& camera) {
    leave(cameras_, camera);
}
void RenderSystem::add(MeshRenderer& renderer) {
    join(meshes_, renderer);
}
void RenderSystem::remove(MeshRenderer& renderer) {
    leave(meshes_, renderer);
}
void RenderSystem::add(LineRenderer& renderer) {
    join(lines_, renderer);
}
void RenderSystem::remove(LineRenderer& renderer) {
    leave(lines_, renderer);
}

void RenderSystem::add(InstancedMeshBatch& batch) {
    join(batches_, batch);
}
void RenderSystem::remove(InstancedMeshBatch& batch) {
    leave(batches_, batch);
}

void RenderSystem::add(Sky& sky) {
    join(skies_, sky);
}
void RenderSystem::remove(Sky& sky) {
    leave(skies_, sky);
}

}  // namespace tw
