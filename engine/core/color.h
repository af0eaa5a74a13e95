// Colours: linear RGBA in [0, 1], as a glm vector so that r, g, b and a read by name. Shared by
// the renderer and the interface, so a colour passes between them as it is.
#pragma once

#include "engine/core/math.h"

namespace tw {

using Color = glm::vec4;

inline constexpr Color kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kColorClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace tw
