/*
 * Derives a canvas's scale and size from the current screen on every call, keeping no copy.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace tw::ui {

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byWidth = static_cast<float>(screen::width()) / referenceResolution.x;
    const float byHeight = static_cast<float>(screen::height()) / referenceResolution.y;
    // The smaller ratio fits both sides: 2400 x 1080 over 1280 x 720 gives min(1.875, 1.5) = 1.5,
    // so size() is 1600 x 720.
    return std::min(byWidth, byHeight);
}

Vec2 Canvas::size() const {
    const float k = scaleFactor();
    return {static_cast<float>(screen::width()) / k, static_cast<float>(screen::height()) / k};
}

void Canvas::onEnable() {
    runtime().system<UiSystem>();
}

}  // namespace tw::ui
