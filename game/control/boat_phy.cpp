#include "game/control/boat_phy.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace tw {

namespace {
constexpr float kPi = 3.1415927f;
}

void boatPhy::start() {
    posOffset = transform().localPosition();
    amplitude = frequency * 0.5f;
}

void boatPhy::update() {
    tempPos = posOffset;
    amplitude = frequency * 0.5f;
    // Physics-step time, so the bob keeps in step with what floats next to it.
    tempPos.y = posOffset.y + std::sin(time().fixedTime() * kPi * frequency) * amplitude;
    transform().setLocalPosition(tempPos);
}

}  // namespace tw
