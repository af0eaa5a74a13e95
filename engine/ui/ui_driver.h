// Pressing the interface from tests and the headless autopilot, through the scripted input
// and the same hit test as a finger: what lies on top gets the press.
//
//   ui::pressButton(runtime, "PlayBtn");   // press and release on its centre; two frames run
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace tw {
class Runtime;
}

namespace tw::ui {

// Presses mouse button 0 at `screenPosition` (pixels, origin bottom-left) in the next frame and
// releases it in the one after, through the input system's scripted source (made the source if
// another was), and runs both frames of `frameSeconds`.
void tap(Runtime& runtime, Vec2 screenPosition, float frameSeconds = 0.02f);

// Taps the centre of the active object named `name` as laid out on screen. Returns false, and
// runs no frame, when no active object has that name or no canvas is above it (a warning in the
// log). Whether the tap clicks is up to what is on top there.
bool pressButton(Runtime& runtime, std::string_view name, float frameSeconds = 0.02f);

}  // namespace tw::ui
