// Hashes of animator names (parameters, states, state machines), so that look-ups during a
// frame compare integers instead of strings.
#pragma once

#include <cstdint>
#include <string_view>

namespace tw {

// 32-bit FNV-1a of the name's bytes, as an int; the same name always gives the same hash.
constexpr int animatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace tw
