/*
 * Takes the renderer's material on enable, gives it the tiling and texture, then moves its offset
 * on each frame from where it stood; without a material it does nothing.
 */
#include "game/effects/texture_scroller.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "game/effects/effect_clock.h"

namespace tw {

namespace {
float wrap(float v) {
    // Subtracting the floor wraps both ways: 1.25 gives 0.25, and -0.25 gives 0.75.
    v -= std::floor(v);
    return v < 1.0f ? v : 0.0f;  // a tiny negative value rounds up to exactly 1
}
}  // namespace

void TextureScroller::onEnable() {
    auto* renderer = getComponent<MeshRenderer>();
    material_ = renderer ? renderer->material() : nullptr;
    if (!material_) return;
    offset_ = material_->textureOffset;
    material_->textureScale = tiling;
    if (texture) material_->texture = texture;
}

void TextureScroller::update() {
    if (!material_) return;
    const float dt = effectDeltaSeconds(realTime);
    offset_ = {wrap(offset_.x + scrollSpeed.x * dt), wrap(offset_.y + scrollSpeed.y * dt)};
    material_->textureOffset = offset_;
}

}  // namespace tw
