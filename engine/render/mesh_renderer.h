// MeshRenderer: draws a mesh at its object's transform with the object's own material. It is
// drawn while it is enabled on an active object and has a mesh. The mesh may be a LazyMesh,
// made the first time a renderer that draws asks for it (never in a headless run).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/lazy_mesh.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tw {

class RenderSystem;

class MeshRenderer : public Component {
public:
    // The material's values are copied into this renderer's own instance.
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh = nullptr,
                          const Material& material = {});
    // A mesh made on first draw; the material as above.
    explicit MeshRenderer(std::shared_ptr<const LazyMesh> mesh, const Material& material = {});
    ~MeshRenderer() override;

    // The mesh drawn, or nullptr; a lazy one is made by this call if it was not yet.
    const Mesh* mesh() const;
    // Whether there is a mesh to draw, without making a lazy one.
    bool hasMesh() const { return mesh_ != nullptr || lazyMesh_ != nullptr; }
    void setMesh(std::shared_ptr<const Mesh> mesh);
    void setMesh(std::shared_ptr<const LazyMesh> mesh);
    // This renderer's own copy of its mesh (an empty one when it has none), made on the first
    // call and kept until setMesh; for components that move vertices, such as the sea's waves.
    Mesh& editableMesh();

    // This object's own material; changing it changes no other object. Never null; holding
    // the pointer keeps the material alive after the renderer goes.
    const std::shared_ptr<Material>& material() const { return material_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<const LazyMesh> lazyMesh_;  // drawn while mesh_ is null
    std::shared_ptr<Mesh> ownMesh_;             // set once editableMesh has copied the mesh
    std::shared_ptr<Material> material_;
    RenderSystem* system_ = nullptr;  // while enabled on an active object
};

}  // namespace tw
