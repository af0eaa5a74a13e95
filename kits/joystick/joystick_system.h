// JoystickSystem: moves every enabled Joystick from this frame's presses, before update and
// after the input system has read the frame, so every script's update reads this frame's
// stick. A runtime system made by the first joystick that is enabled.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"

namespace tw {

class Joystick;
class Runtime;

class JoystickSystem final : public System {
public:
    explicit JoystickSystem(Runtime& runtime);

    // Enabled sticks join and leave; a stick joins once however often it is added.
    void add(Joystick& stick);
    void remove(Joystick& stick);

    void beforeUpdate(float unscaledDeltaSeconds) override;

private:
    Runtime& runtime_;
    std::vector<Ref<Joystick>> sticks_;
};

}  // namespace tw
