/*
 * Keeps the mesh in one of two sources, ready or lazy, and joins the render system's list while
 * enabled. That list holds raw pointers and system_ marks membership, so both onDisable and the
 * destructor leave through it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace tw {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, const Material& material)
    : mesh_(std::move(mesh)), material_(std::make_shared<Material>(material)) {}

MeshRenderer::MeshRenderer(std::shared_ptr<const LazyMesh> mesh, const Material& material)
    : lazyMesh_(std::move(mesh)), material_(std::make_shared<Material>(material)) {}

MeshRenderer::~MeshRenderer() {
    if (system_) system_->remove(*this);
}

const Mesh* MeshRenderer::mesh() const {
    if (mesh_) return mesh_.get();
    return lazyMesh_ ? lazyMesh_->get().get() : nullptr;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    lazyMesh_.reset();
    // Otherwise editableMesh would go on handing out the copy of the former mesh, which is no
    // longer drawn.
    ownMesh_.reset();
}

void MeshRenderer::setMesh(std::shared_ptr<const LazyMesh> mesh) {
    mesh_.reset();
    lazyMesh_ = std::move(mesh);
    ownMesh_.reset();
}

Mesh& MeshRenderer::editableMesh() {
    if (!ownMesh_) {
        // Reading through mesh() makes a lazy mesh first; afterwards mesh_ wins over lazyMesh_, so
        // edits are drawn.
        const Mesh* shown = mesh();
        ownMesh_ = shown ? std::make_shared<Mesh>(*shown) : std::make_shared<Mesh>();
        mesh_ = ownMesh_;
    }
    return *ownMesh_;
}

void MeshRenderer::onEnable() {
    gameObject().scene().runtime().system<RenderSystem>().add(*this);
}

void MeshRenderer::onDisable() {
    if (system_) system_->remove(*this);
}

}  // namespace tw
