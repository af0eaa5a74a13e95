// JoystickButton: an on-screen button held by a finger or the mouse, which sets the named
// virtual button (by default the cross-platform "Jump") through VirtualInput while it is held:
// VirtualInput::getButton("Jump") reads it from the frame after the press. It listens to an
// EventTrigger on its object (added when missing), so the top-most element under the press
// decides as for every control. A disabled button ignores presses and lets go of one it held.
//
// Keys can hold the button too (`keys`), where a finger could press it: on screen, interactable
// and on top at its centre. A key held there is a press on the button's event trigger, and its
// release the press's end, so whatever the trigger runs (its listeners and its bindings, not
// only the virtual button) runs for the key as for a finger. A button a finger already holds
// is left to the finger.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/key.h"

namespace tw {

class JoystickSystem;
namespace ui {
class EventTrigger;
}

class JoystickButton : public Behaviour {
public:
    std::string buttonName = "Jump";  // empty: publishes nothing, held() still answers
    std::vector<Key> keys;            // any of them held holds the button; none: fingers only

    // A press that began on the button (or a key) is still down, and the button is enabled.
    bool held() const { return held_; }
    // A key is holding the button.
    bool keyHeld() const { return keyPressed_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class JoystickSystem;
    void press();
    void letGo();
    // The keys' press and release, through the event trigger (see above).
    void keyPress();
    void keyRelease();

    Ref<ui::EventTrigger> trigger_;
    int downListener_ = 0;
    int upListener_ = 0;
    bool held_ = false;
    bool keyPressed_ = false;
};

}  // namespace tw
