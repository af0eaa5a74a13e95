/*
 * Holds a virtual button for as long as a finger or a key presses. Keys do not call press()
 * themselves: they invoke the event trigger, whose listeners call press() and letGo() as they do
 * for a finger. held_ says the button is down, keyPressed_ that a key put it there.
 */
#include "kits/joystick/joystick_button.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/event_trigger.h"
#include "kits/joystick/joystick_system.h"

namespace tw {

void JoystickButton::awake() {
    ui::EventTrigger* trigger = getComponent<ui::EventTrigger>();
    if (!trigger) trigger = &gameObject().addComponent<ui::EventTrigger>();
    trigger_ = trigger;
    downListener_ = trigger->onPointerDown.addListener([this] { press(); });
    upListener_ = trigger->onPointerUp.addListener([this] { letGo(); });
}

void JoystickButton::onEnable() {
    runtime().system<JoystickSystem>().add(*this);  // its keys may be set at any time
}

void JoystickButton::onDisable() {
    // The key goes first, while held_ is still set, so that the trigger's pointer-up listeners
    // run; letGo() then ends a finger's hold and does nothing if the key's release already did.
    keyRelease();
    letGo();
    if (JoystickSystem* system = runtime().findSystem<JoystickSystem>()) system->remove(*this);
}

void JoystickButton::onDestroy() {
    keyRelease();
    letGo();
    if (!trigger_) return;
    trigger_->onPointerDown.removeListener(downListener_);
    trigger_->onPointerUp.removeListener(upListener_);
}

void JoystickButton::press() {
    if (held_ || !isActiveAndEnabled()) return;
    held_ = true;
    if (!buttonName.empty()) VirtualInput::setButtonDown(buttonName);
}

void JoystickButton::keyPress() {
    if (keyPressed_ || held_ || !trigger_) return;
    // Set before the listeners run: if one of them disables the button, keyRelease() must find the
    // key marked as down to end the press.
    keyPressed_ = true;
    trigger_->onPointerDown.invoke();  // our own listener presses the button
}

void JoystickButton::keyRelease() {
    if (!keyPressed_) return;
    // Cleared first, so a listener that disables the button does not send a second pointer-up.
    keyPressed_ = false;
    if (held_ && trigger_) trigger_->onPointerUp.invoke();
}

void JoystickButton::letGo() {
    if (!held_) return;
    held_ = false;
    if (!buttonName.empty()) VirtualInput::setButtonUp(buttonName);
}

}  // namespace tw
