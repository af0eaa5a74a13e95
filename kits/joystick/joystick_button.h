// JoystickButton: an on-screen button held by a finger or the mouse, which sets the named
// virtual button (by default the cross-platform "Jump") through VirtualInput while it is held:
// VirtualInput::getButton("Jump") reads it from the frame after the press. It listens to an
// EventTrigger on its object (added when missing), so the top-most element under the press
// decides as for every control. A disabled button ignores presses and lets go of one it held.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

namespace ui {
class EventTrigger;
}

class JoystickButton : public Behaviour {
public:
    std::string buttonName = "Jump";  // empty: publishes nothing, held() still answers

    // A press that began on the button is still down, and the button is enabled.
    bool held() const { return held_; }

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void press();
    void letGo();

    Ref<ui::EventTrigger> trigger_;
    int downListener_ = 0;
    int upListener_ = 0;
    bool held_ = false;
};

}  // namespace tw
