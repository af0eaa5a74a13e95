/*
 * Enabling a sky registers it with the render system; disabling or destroying it withdraws it.
 */
#include "engine/render/sky.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace tw {

Sky::~Sky() {
    // The system lists skies by raw pointer, which would otherwise dangle.
    if (system_) system_->remove(*this);
}

void Sky::onEnable() {
    gameObject().scene().runtime().system<RenderSystem>().add(*this);
}

void Sky::onDisable() {
    if (system_) system_->remove(*this);
}

}  // namespace tw
