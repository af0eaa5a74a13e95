// AnimatorStateInfo: what an animator reports about a state it plays (its current state, or
// the state a behaviour callback is about).
#pragma once

#include <string_view>

namespace tw {

struct AnimatorStateInfo {
    std::string_view name;      // the state's own name, "run"
    std::string_view fullPath;  // machine names and the state's, "Base Layer.Idles.idle0"
    int nameHash = 0;           // animatorNameHash(name)
    int fullPathHash = 0;       // animatorNameHash(fullPath)
    float normalizedTime = 0;   // plays of the state so far: 0.5 is halfway through the first
    float length = 0;           // seconds of one play at speed 1
    bool loop = false;

    // True when `stateName` is the state's own name or its full path.
    bool isName(std::string_view stateName) const {
        return stateName == name || stateName == fullPath;
    }
};

}  // namespace tw
