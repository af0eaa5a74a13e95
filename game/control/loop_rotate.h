// LoopRotate: spins its object for ever about a world axis that its tag picks: "bombPlant"
// and "heliCam" turn about y at 10 degrees a second, anything else about z at 45, both in the
// negative sense. One looping rotate-to of -1080 degrees does it.
#pragma once

#include "engine/core/component.h"

namespace tw {

class LoopRotate : public Behaviour {
public:
    void start() override;
};

}  // namespace tw
