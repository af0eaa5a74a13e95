// Named axes of the input settings: what Input::getAxis reads under each name.
#pragma once

#include <string>
#include <vector>

#include "engine/input/key.h"

namespace tw {

enum class PointerAxis : int { None = 0, X = 1, Y = 2 };

struct AxisDef {
    std::string name;
    std::vector<Key> negativeKeys;  // any held: -1
    std::vector<Key> positiveKeys;  // any held: +1 (both sides held: 0)
    // Pointer movement this frame (the first touch, else the mouse), times pointerScale.
    PointerAxis pointer = PointerAxis::None;
    float pointerScale = 0.1f;  // axis units per pixel
};

// "Horizontal" (left/right arrows, A/D), "Vertical" (down/up arrows, S/W), and "Camera X" and
// "Camera Y" (pointer movement, 0.1 per pixel, so a 10-pixel drag in a frame reads 1).
std::vector<AxisDef> defaultAxes();

}  // namespace tw
