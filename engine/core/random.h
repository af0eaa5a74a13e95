// Random: the game's one seeded generator. Integer ranges exclude the maximum; float ranges
// include it. The same seed gives the same sequence on every run.
#pragma once

#include <cstdint>
#include <random>

namespace tw {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive] (either order).
    float range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float value();

private:
    std::mt19937 engine_;
};

}  // namespace tw
