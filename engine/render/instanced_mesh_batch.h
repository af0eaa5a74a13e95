// InstancedMeshBatch: many copies of one mesh in one material, each placed by its own world
// matrix and, if wanted, tinted its own colour; the renderer takes them as one batch (the GL
// renderer draws them with one instanced call). It is for crowds of small things (a flock of
// birds) that would otherwise need an object, a transform and a mesh renderer each: whoever
// moves them writes the matrices in place every frame.
//
// The instances are in world space: the batch's object does not move them, it only decides
// whether they are drawn (while the batch is enabled on an active object and has a mesh).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/lazy_mesh.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tw {

class RenderSystem;

class InstancedMeshBatch : public Component {
public:
    // The material's values are copied into this batch's own instance.
    explicit InstancedMeshBatch(std::shared_ptr<const Mesh> mesh = nullptr,
                                const Material& material = {});
    // A mesh made on first draw (see LazyMesh); the material as above.
    explicit InstancedMeshBatch(std::shared_ptr<const LazyMesh> mesh,
                                const Material& material = {});
    ~InstancedMeshBatch() override;

    // The mesh drawn, or nullptr (then nothing is); a lazy one is made by this call.
    const Mesh* mesh() const;
    void setMesh(std::shared_ptr<const Mesh> mesh);
    void setMesh(std::shared_ptr<const LazyMesh> mesh);
    // The batch's own material, shared by every instance; never null.
    const std::shared_ptr<Material>& material() const { return material_; }

    int instanceCount() const { return static_cast<int>(matrices_.size()); }
    // Keeps the first instances; new ones stand at the world origin, unturned, in the
    // material's colour. Asserts on a negative count.
    void setInstanceCount(int count);

    // Each instance's local-to-world matrix, instanceCount() of them, to read or write in
    // place. The span is good until the next setInstanceCount.
    std::span<Mat4> matrices() { return matrices_; }
    std::span<const Mat4> matrices() const { return matrices_; }

    // Tints: empty (the default) draws every instance in the material's colour. The first
    // setColor gives every instance its own colour, the others starting as the material's;
    // asserts that the index is below instanceCount(). clearColors goes back to one colour.
    void setColor(int index, Color color);
    std::span<const Color> colors() const { return colors_; }
    void clearColors() { colors_.clear(); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<const LazyMesh> lazyMesh_;  // drawn while mesh_ is null
    std::shared_ptr<Material> material_;
    std::vector<Mat4> matrices_;
    std::vector<Color> colors_;       // empty, or one per instance
    RenderSystem* system_ = nullptr;  // while enabled on an active object
};

}  // namespace tw
