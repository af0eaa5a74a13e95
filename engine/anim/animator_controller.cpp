/*
 * Looks up parameters and states by linear scan, walks the parent chain of state machines, and
 * remembers which missing-parameter warnings were already given.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/name_hash.h"

namespace tw {

int AnimatorController::findParameter(std::string_view name) const {
    const int hash = animatorNameHash(name);
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash && parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // A short name used in several machines finds the state added first.
        if (states_[i].name == name || states_[i].fullPath == name) return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::machineWithin(int inner, int outer) const {
    for (int m = inner; m >= 0; m = machines_[static_cast<std::size_t>(m)].parent) {
        if (m == outer) return true;
    }
    return false;
}

bool AnimatorController::firstUnknownUse(std::string_view name, AnimatorParameterType type) const {
    // The type takes the low 8 bits and the hash the 32 above; casting through uint32_t stops a
    // negative hash from sign-extending.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(animatorNameHash(name))) << 8) |
        static_cast<std::uint64_t>(type);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return false;
    warned_.push_back(key);
    return true;
}

}  // namespace tw
