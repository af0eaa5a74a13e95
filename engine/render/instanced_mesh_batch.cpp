/*
 * Holds the per-instance data of a batch and its place in the render system: enabling adds it to
 * the runtime's RenderSystem, and disabling or destroying it takes it out while system_ is set.
 * The mesh comes from one of two sources, and each setMesh clears the other.
 */
#include "engine/render/instanced_mesh_batch.h"

#include "engine/base/assert.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace tw {

InstancedMeshBatch::InstancedMeshBatch(std::shared_ptr<const Mesh> mesh, const Material& material)
    : mesh_(std::move(mesh)), material_(std::make_shared<Material>(material)) {}

InstancedMeshBatch::InstancedMeshBatch(std::shared_ptr<const LazyMesh> mesh,
                                       const Material& material)
    : lazyMesh_(std::move(mesh)), material_(std::make_shared<Material>(material)) {}

const Mesh* InstancedMeshBatch::mesh() const {
    if (mesh_) return mesh_.get();
    return lazyMesh_ ? lazyMesh_->get().get() : nullptr;
}

void InstancedMeshBatch::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    lazyMesh_.reset();
}

void InstancedMeshBatch::setMesh(std::shared_ptr<const LazyMesh> mesh) {
    mesh_.reset();
    lazyMesh_ = std::move(mesh);
}

InstancedMeshBatch::~InstancedMeshBatch() {
    if (system_) system_->remove(*this);
}

void InstancedMeshBatch::setInstanceCount(int count) {
    TW_ASSERT(count >= 0, "an instanced mesh batch cannot have a negative number of instances");
    const auto n = static_cast<std::size_t>(count);
    matrices_.resize(n, Mat4{1.0f});
    // Colours are resized only once tinted, so an untinted batch stays untinted. Shrinking to 0
    // empties them, which drops the tints.
    if (!colors_.empty()) colors_.resize(n, material_->color);
}

void InstancedMeshBatch::setColor(int index, Color color) {
    TW_ASSERT(index >= 0 && index < instanceCount(), "instanced mesh batch index out of range");
    // With 3 instances, setColor(1, red) stores material, red, material; later changes to the
    // material's colour do not reach these entries.
    if (colors_.empty()) colors_.assign(matrices_.size(), material_->color);
    colors_[static_cast<std::size_t>(index)] = color;
}

void InstancedMeshBatch::onEnable() {
    gameObject().scene().runtime().system<RenderSystem>().add(*this);
}

void InstancedMeshBatch::onDisable() {
    if (system_) system_->remove(*this);
}

}  // namespace tw
