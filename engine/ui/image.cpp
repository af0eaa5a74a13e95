/*
 * Holds an image's fill share in range.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

void Image::setFillAmount(float amount) {
    // NaN compares false with both bounds, so clamping alone would not catch it.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace tw::ui
