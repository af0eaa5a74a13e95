// The phone's tilt as the game reads it: gravity in units of standard gravity, in the frame of
// the screen as the player sees it (x to the right, y up the screen, z out of it), from the
// browser's device orientation. A phone lying face up reads (0, 0, -1) in any screen
// orientation; the game's calibration (calibrationInput) takes the way it is held when a
// mission starts as neutral.
#pragma once

#include "engine/core/math.h"

namespace tw {

// `betaDeg`, `gammaDeg`: the orientation event's beta (front-to-back, -180..180) and gamma
// (left-to-right, -90..90) in degrees; `screenAngleDeg`: the screen's orientation angle (0, 90,
// 180 or 270, counter-clockwise from the phone's natural upright pose).
Vec3 gravityInScreenFrame(float betaDeg, float gammaDeg, int screenAngleDeg);

}  // namespace tw
