// BoatPilot: the autopilot at the wheel (autopilot.h). It drives on towards the next gate it
// sees, or the nearest enemy boat, while the gunner fires by itself: near an enemy it slows to
// let the gunner work and leaves the wheel alone; far off the bow it slows to turn tighter; a
// sand bank or whirlpool close ahead is steered round with the gas off; when it gets no nearer
// to where it is going it backs off a little. With nothing in view it turns to look for the
// way. Finger 0 works the gas and the brake, finger 1 the wheel.
#pragma once

#include <string>

#include "app/autopilot_kit.h"

namespace tw {

class Fingers;

class BoatPilot {
public:
    void drive(const Glance& g, Fingers& fingers, const Mistakes& mistakes);

private:
    // Seconds (unscaled) the gas has been held since the boat last slowed, and the brake.
    double gasSince_ = -1.0;
    double brakeSince_ = -1.0;
    // Progress towards the boat's goal: the nearest it came, when, and a back-off under way.
    std::string goal_;
    float closest_ = 1e6f;
    double progressAt_ = -1.0;
    double backOffUntil_ = 0.0;
    // When an enemy was last seen, and on which side: -1 left, 1 right.
    double enemySeenAt_ = -1e9;
    float enemySide_ = 1.0f;
};

}  // namespace tw
