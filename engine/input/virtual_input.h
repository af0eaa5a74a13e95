// VirtualInput: the run's named virtual axes and buttons, as an on-screen joystick package
// offers them. Axes are VirtualAxis objects that code registers; buttons are made by name on
// first use and set by on-screen buttons. Input::getAxis also reads the virtual axes, together
// with the keys; read there when the keys should steer too.
#pragma once

#include <string_view>

#include "engine/input/virtual_axis.h"

namespace tw {

class VirtualInput {
public:
    VirtualInput() = delete;

    // Registers `axis` under its name; a name already taken is refused (an error in the log,
    // false). The axis must stay alive while registered; it unregisters itself when it goes.
    static bool registerAxis(VirtualAxis& axis);
    // Removes the axis registered under `name`; an unknown name does nothing.
    static void unregisterAxis(std::string_view name);
    static bool axisExists(std::string_view name);
    // The value of the registered axis, 0 when none is registered under `name`.
    static float getAxis(std::string_view name);

    // A button's press and release, shown to readers from the next frame on (see
    // VirtualRegistry).
    static void setButtonDown(std::string_view name);
    static void setButtonUp(std::string_view name);
    static bool getButton(std::string_view name);      // held
    static bool getButtonDown(std::string_view name);  // pressed, shown this frame
    static bool getButtonUp(std::string_view name);    // released, shown this frame
};

}  // namespace tw
