/*
 * Gives network waits a monotonic time that changes to the device's clock cannot move, or a
 * replacement's time when one is set.
 */
#include "game/services/network_clock.h"

#include <chrono>
#include <utility>

namespace tw {

namespace {

std::function<double()>& replacement() {
    static std::function<double()> clock;
    return clock;
}

}  // namespace

double networkSeconds() {
    if (const auto& clock = replacement()) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

WaitUntil networkWait(double seconds) {
    const double until = networkSeconds() + seconds;
    // Only the deadline is fixed; the clock is read at each check, so replacing it affects waits
    // already running.
    return WaitUntil{[until] { return networkSeconds() >= until; }};
}

void setNetworkClock(std::function<double()> clock) {
    replacement() = std::move(clock);
}

}  // namespace tw
