// VirtualRegistry: the named virtual axes and buttons of one run, held by the input system and
// reached through VirtualInput.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/virtual_axis.h"

namespace tw {

class VirtualRegistry {
public:
    // Registers `axis` under its name. A name already taken is refused with an error in the
    // log, as with the usual engines' input managers, and the axis stays unregistered.
    bool registerAxis(VirtualAxis& axis);
    // Removes whatever axis is registered under `name`; an unknown name does nothing.
    void unregisterAxis(std::string_view name);
    // Removes the entry only when it is this very axis state.
    void unregisterState(const std::shared_ptr<detail::VirtualAxisState>& state);
    bool axisExists(std::string_view name) const;
    float axis(std::string_view name) const;  // 0 when none

    // Buttons: a press or release made during frame f shows from frame f + 1 (held from
    // f + 1, down or up only in f + 1), wherever in the frame it was made, so every reader
    // of frame f + 1 sees it. Frames as Time::frameCount().
    void setButton(std::string_view name, bool pressed, int frame);
    bool button(std::string_view name, int frame) const;
    bool buttonDown(std::string_view name, int frame) const;
    bool buttonUp(std::string_view name, int frame) const;

    // Every registered axis with its value, and every button ever set with whether it is
    // pressed as set, each in name order (for recording and checking a run's input).
    std::vector<std::pair<std::string, float>> axisValues() const;
    std::vector<std::pair<std::string, bool>> buttonStates() const;

private:
    struct Button {
        bool pressed = false;  // as set
        bool shown = false;    // as of the start of frame `shownFrame`
        int shownFrame = 0;
        int pressedFrame = -2;
        int releasedFrame = -2;
        void roll(int frame);
    };
    std::map<std::string, std::shared_ptr<detail::VirtualAxisState>, std::less<>> axes_;
    std::map<std::string, Button, std::less<>> buttons_;
};

}  // namespace tw
