/*
 * Turns the engine's 32-bit draws into bounded integers and floats; every draw advances the one
 * sequence, so the order of calls affects the results.
 */
#include "engine/core/random.h"

namespace tw {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection sampling keeps every value equally likely, unlike a plain modulo.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Largest multiple of span within 2^32. For span 10 it is 4294967290, so the top 6 draws are
    // redrawn.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r = 0;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // Dividing by the largest draw makes 1 reachable.
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace tw
