/*
 * Bends a tween's linear progress into an eased one, clamping the input first.
 */
#include "engine/tween/ease.h"

#include "engine/core/math.h"

namespace tw {

float applyEase(EaseType type, float t) {
    t = clamp01(t);
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::EaseInQuad:
            return t * t;
        case EaseType::EaseOutQuad:
            return t * (2.0f - t);
        case EaseType::EaseInOutQuad:
            // The halves meet at 0.5; t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace tw
