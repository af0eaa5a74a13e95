// The clock an effect runs on: interface effects keep moving while the game is paused (time
// scale 0), so they follow real time; effects in the world may follow game time instead.
#pragma once

#include "engine/core/runtime.h"

namespace tw {

// Seconds since the last frame, real (unscaled) or of game time.
inline float effectDeltaSeconds(bool realTime) {
    return realTime ? time().unscaledDeltaTime() : time().deltaTime();
}

inline constexpr float kTwoPi = 6.2831853f;

}  // namespace tw
