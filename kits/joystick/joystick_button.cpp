/*
 * Turns pointer events into a virtual button's down and up calls. awake subscribes to the trigger,
 * held_ pairs each release with an earlier press, and disabling or destroying the component also
 * lets go.
 */
#include "kits/joystick/joystick_button.h"

#include "engine/core/game_object.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/event_trigger.h"

namespace tw {

void JoystickButton::awake() {
    ui::EventTrigger* trigger = getComponent<ui::EventTrigger>();
    if (!trigger) trigger = &gameObject().addComponent<ui::EventTrigger>();
    trigger_ = trigger;
    downListener_ = trigger->onPointerDown.addListener([this] { press(); });
    upListener_ = trigger->onPointerUp.addListener([this] { letGo(); });
}

void JoystickButton::onDisable() {
    letGo();
}

void JoystickButton::onDestroy() {
    letGo();
    if (!trigger_) return;
    trigger_->onPointerDown.removeListener(downListener_);
    trigger_->onPointerUp.removeListener(upListener_);
}

void JoystickButton::press() {
    // The listeners stay attached while the component is disabled, so that case is turned away
    // here.
    if (held_ || !isActiveAndEnabled()) return;
    held_ = true;
    if (!buttonName.empty()) VirtualInput::setButtonDown(buttonName);
}

void JoystickButton::letGo() {
    if (!held_) return;
    held_ = false;
    if (!buttonName.empty()) VirtualInput::setButtonUp(buttonName);
}

}  // namespace tw
