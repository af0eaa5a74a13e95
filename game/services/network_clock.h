// The clock of every network wait and back-off: real time as a wall clock measures it, apart
// from the game's clocks. A run simulated faster than real time (headless runs go about a
// thousand times faster) or stopped (time scale 0) asks a server no more often than a
// player's device would.
//
//   WaitUntil pause = networkWait(2.0);   // bind the awaitable to a name (task.h)
//   co_await pause;
#pragma once

#include <functional>

#include "engine/core/task.h"

namespace tw {

// Seconds on the network clock (any origin).
double networkSeconds();

// A wait of `seconds` on the network clock, checked once a frame.
WaitUntil networkWait(double seconds);

// Tests: replaces the clock; nullptr puts back the wall clock.
void setNetworkClock(std::function<double()> clock);

}  // namespace tw
