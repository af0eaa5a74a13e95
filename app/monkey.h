// Monkey: a child tapping around at random, for the soak run. Like the autopilot it works
// only through the input system's scripted source, as a finger would: random taps anywhere,
// taps on the game's own buttons (pause and resume, restart, menu, next level, the feed
// panel), drags, swipes, tilts of the device and the back key. Seeded: the same seed gives
// the same gestures on the same frames.
//
//   Monkey monkey(seed);
//   monkey.beforeFrame(runtime);  // in place of the autopilot while the monkey plays
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace tw {

class Runtime;

class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : rng_(seed) {}

    // Before each frame: now and then starts a gesture, spread over the next few frames.
    void beforeFrame(Runtime& runtime);
    // Lifts any finger still down and sets the device flat again (from the next frame).
    void letGo(Runtime& runtime);
    // Gestures started so far.
    long long gestures() const { return gestures_; }

private:
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    Vec2 anywhere(Runtime& runtime);
    void tapAt(Runtime& runtime, Vec2 at);
    bool tapButton(Runtime& runtime);
    void drag(Runtime& runtime, int frames);

    std::mt19937 rng_;
    double idleUntil_ = 0.0;  // unscaled seconds: the last gesture is still being played
    bool tilted_ = false;
    long long gestures_ = 0;
};

}  // namespace tw
