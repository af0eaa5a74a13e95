// Touch: one finger on the screen in this frame. Positions are screen pixels with the origin
// at the bottom-left corner and y growing upwards.
#pragma once

#include "engine/core/math.h"

namespace tw {

enum class TouchPhase : int {
    Began = 0,       // went down this frame
    Moved = 1,       // moved since the last frame
    Stationary = 2,  // down, and did not move since the last frame
    Ended = 3,       // lifted this frame
    Canceled = 4,    // taken away by the system this frame (no release)
};

struct Touch {
    int fingerId = 0;  // stable while the finger stays down; reused afterwards
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the last frame; zero when it began
    TouchPhase phase = TouchPhase::Began;
};

// The finger id that the mouse's primary button has in the list of presses (see
// InputSystem::presses).
inline constexpr int kMouseFingerId = -1;

}  // namespace tw
