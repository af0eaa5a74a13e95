/*
 * Measures the screen against the reference size anew on each scaleFactor call, so nothing is
 * cached across a resize.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace tw::ui {

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byWidth = std::log2(static_cast<float>(screen::width()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen::height()) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // At 2560 × 720 with match 0.5, the logs 1 and 0 blend to 0.5, giving 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::onEnable() {
    runtime().system<UiSystem>();
}

}  // namespace tw::ui
