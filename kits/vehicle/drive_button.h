// DriveButton: one of the boat's on-screen drive buttons (gas, brake, steer left or right).
// Held, it gives its BoatController a full input of its kind; a disabled button gives none and
// ignores presses, which is how stranding locks the controls.
#pragma once

#include "kits/joystick/joystick_button.h"

namespace tw {

class DriveButton : public JoystickButton {
public:
    enum class Kind { Gas = 0, Brake = 1, SteerLeft = 2, SteerRight = 3 };

    Kind kind = Kind::Gas;

    DriveButton() { buttonName.clear(); }
    // 1 while held and enabled, else 0.
    float input() const { return held() && isActiveAndEnabled() ? 1.0f : 0.0f; }
};

}  // namespace tw
