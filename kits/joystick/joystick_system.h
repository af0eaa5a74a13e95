// JoystickSystem: the on-screen controls' part of the frame, before update and after the
// input system has read the frame, so every script's update reads this frame's controls. It
// moves every enabled Joystick from this frame's presses, and lets the held keys push the
// sticks, hold the buttons (JoystickButton) and click the shortcuts (KeyShortcut) that carry
// them, where a finger could reach the control. A runtime system made by the first control
// that needs it.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"

namespace tw {

class Joystick;
class JoystickButton;
class KeyShortcut;
class Runtime;

class JoystickSystem final : public System {
public:
    explicit JoystickSystem(Runtime& runtime);

    // Enabled controls join and leave; a control joins once however often it is added.
    void add(Joystick& stick);
    void remove(Joystick& stick);
    void add(JoystickButton& button);
    void remove(JoystickButton& button);
    void add(KeyShortcut& shortcut);
    void remove(KeyShortcut& shortcut);

    void beforeUpdate(float unscaledDeltaSeconds) override;

private:
    void followPresses();
    void followKeys();

    Runtime& runtime_;
    std::vector<Ref<Joystick>> sticks_;
    std::vector<Ref<JoystickButton>> buttons_;
    std::vector<Ref<KeyShortcut>> shortcuts_;
};

}  // namespace tw
