// GrownUpQuestions: what the grown-up's check remembers for the whole run — the questions it
// draws, the wrong answers given, and how long it stays shut after them.
//
// A question multiplies a number from 12 to 39 (not a multiple of ten) by one from 3 to 9, with
// a three-digit answer that is not round (17 x 8): a young child cannot work it out, and cannot
// guess it either — a three-digit number typed at random is right about once in 900 tries, and
// the same number typed every time once in as many tries as there are answers (about 80). An answer
// asked in the last few questions is not asked again, so a child who saw a grown-up type one cannot
// use it. The questions come from a generator of the check's own, seeded from the device, apart
// from the game's seeded generator: a new run does not ask the same first question, and answering
// the check does not change the game's random numbers.
//
// After a wrong answer the check stays shut for a while of real (unscaled) time: 30 s after the
// first, twice as long after each further one, at most 30 minutes; a right answer starts the
// count again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>

#include "engine/core/system.h"

namespace tw {

class Runtime;

struct GrownUpQuestion {
    int left = 0;   // 12..39
    int right = 0;  // 3..9
    int answer() const { return left * right; }
};

class GrownUpQuestions : public System {
public:
    static constexpr double kFirstWaitSeconds = 30.0;
    static constexpr double kLongestWaitSeconds = 30.0 * 60.0;
    static constexpr std::size_t kRecentAnswers = 12;  // not asked again this soon

    explicit GrownUpQuestions(Runtime& runtime);

    // A new question, every answer equally likely; its answer differs from the last
    // kRecentAnswers answers asked.
    GrownUpQuestion next();
    // How many different answers the questions have.
    static std::size_t answerCount();

    // Seconds of real time the check stays shut from now; 0 when it may ask.
    double secondsShut() const;
    // A wrong answer: the check shuts for the next wait, which doubles each time.
    void answeredWrongly();
    // A right answer: the waits start again from the first.
    void answeredRightly() { misses_ = 0; }
    int misses() const { return misses_; }

    // Tests and probes: the same questions for the same seed; and everything forgotten, as at
    // the start of a new run.
    void reseed(std::uint32_t seed) { draws_.seed(seed); }
    void forget();

private:
    double now() const;

    Runtime& runtime_;
    std::mt19937 draws_;
    std::deque<int> recent_;
    int misses_ = 0;
    double shutUntil_ = 0.0;  // real seconds since the run began
};

}  // namespace tw
