// What the autopilot's pilots share (autopilot.h): the look they act on, the mistakes a child
// makes, the lookout for a target gone from view, and the small geometry of the ground.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "app/screen_view.h"
#include "engine/core/math.h"

namespace tw {

class Runtime;

// Pixels of a full push on a stick.
inline constexpr float kStick = 90.0f;

// One look at the screen, as every pilot acts on it.
struct Glance {
    Runtime& runtime;
    const ScreenView& view;
    double now = 0.0;  // unscaled seconds
    long number = 0;   // looks at the screen so far, this one included
};

// A mistake under way: until `until` (unscaled seconds) the mode's controls are worked wrongly
// -- the wheel or board turned the wrong way or not at all, the gun fired off its target or
// held back, the feet walking off.
struct Blunder {
    double until = 0.0;
    float sideways = 0.0f;  // -1..1: the wrong way it steers or aims
    bool holdBack = false;  // a missed turn or a late shot: it does nothing where it should
};

// The mistakes a child makes in play, from a generator of their own (seeded from the run's
// seed), so that the game's random sequence is the same with and without them; at a rate of 0
// the generator is never drawn from.
class Mistakes {
public:
    // `rate`: the chance, 0..1, of erring (clamped).
    Mistakes(double rate, std::uint32_t seed);
    // At a look in play, `lookSeconds` after the last: may start a late reaction (the unscaled
    // second until which it waits, returned) or a blunder.
    std::optional<double> atLook(double now, double lookSeconds);
    bool blundering(double now) const { return now < blunder_.until; }
    const Blunder& blunder() const { return blunder_; }

private:
    // A uniform number in [0, 1) from the mistakes' own generator.
    double draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

    double rate_ = 0.0;
    std::mt19937 rng_;
    Blunder blunder_;
};

// Where to look for a target gone from view: first towards the side where the last one showed,
// then back and forth, each sweep wider. One for the modes that aim (on foot, at the gun): a
// child remembers where the last enemy went from one mission to the next.
class Lookout {
public:
    // A target shows, on the left (-1) or the right (1) of the screen.
    void saw(float side) {
        lastSide_ = side;
        searching_ = -1.0;
    }
    // Nothing to aim at: which way to turn the view now, -1 left or 1 right.
    float turn(double now);
    // Not playing: the next search starts afresh.
    void stop() { searching_ = -1.0; }

private:
    double searching_ = -1.0;  // unscaled seconds: when this search began
    float lastSide_ = 1.0f;
};

// Degrees from straight ahead to `to` for something facing `facing` (both on the ground, x to
// the right, y ahead); positive to the right.
float bearing(Vec2 facing, Vec2 to);

// The thing of `look` nearest to `from` on the ground, or nullptr.
const ShownThing* nearestTo(const ScreenView& view, Look look, Vec2 from);

}  // namespace tw
