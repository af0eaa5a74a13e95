/*
 * Keeps a KeyShortcut in the runtime's JoystickSystem only while it is enabled; leaving never
 * creates the system.
 */
#include "kits/joystick/key_shortcut.h"

#include "engine/core/runtime.h"
#include "kits/joystick/joystick_system.h"

namespace tw {

void KeyShortcut::onEnable() {
    runtime().system<JoystickSystem>().add(*this);
}

void KeyShortcut::onDisable() {
    if (JoystickSystem* system = runtime().findSystem<JoystickSystem>()) system->remove(*this);
}

}  // namespace tw
