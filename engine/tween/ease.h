// Ease curves: how far along a tween is (0..1) at a fraction of its duration (0..1).
#pragma once

#include <cstdint>

namespace tw {

enum class EaseType : std::uint8_t {
    Linear = 0,
    EaseInQuad = 1,
    EaseOutQuad = 2,
    EaseInOutQuad = 3,
};

// Progress at fraction `t` (clamped to 0..1); every curve starts at 0 and ends at 1.
float applyEase(EaseType type, float t);

}  // namespace tw
