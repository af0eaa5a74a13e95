// TextureScroller: an animated tiled texture (the sea's foam, a flag). It puts its texture
// (when it has one) and its tiling on the material of the mesh renderer on its object and
// slides the texture across the mesh at a steady speed, in whole textures a second, keeping
// the offset in [0, 1) since the texture repeats. Follows game time unless realTime is set.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace tw {

class TextureScroller : public Behaviour {
public:
    std::shared_ptr<const Texture> texture;  // null: the material's own texture scrolls
    Vec2 tiling{1.0f, 1.0f};                 // repeats of the texture across the mesh
    Vec2 scrollSpeed{0.05f, 0.0f};           // textures a second along u and v
    bool realTime = false;

    Vec2 offset() const { return offset_; }

    void onEnable() override;
    void update() override;

private:
    std::shared_ptr<Material> material_;
    Vec2 offset_{0.0f};
};

}  // namespace tw
