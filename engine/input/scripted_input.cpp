/*
 * Stores a script of events and releases those that are due each time collect is called. The Cue
 * methods build events and append them to pending_ through add, stamped with the cue's frame or
 * time. collect moves the due ones out and erases them, so an event is delivered once.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <utility>

namespace tw {

using Type = InputEvent::Type;

ScriptedInput::Cue& ScriptedInput::Cue::add(InputEvent event) {
    // The cue writes into the script through a reference, so a stored cue must not outlive its
    // script.
    script_.pending_.push_back(Pending{frame_, seconds_, std::move(event)});
    return *this;
}

ScriptedInput::Cue& ScriptedInput::Cue::mouseDown(int button, Vec2 position) {
    add(InputEvent::make(Type::MouseMove, 0, position));
    return add(InputEvent::make(Type::MouseDown, button));
}

ScriptedInput::Cue& ScriptedInput::Cue::mouseUp(int button) {
    return add(InputEvent::make(Type::MouseUp, button));
}

ScriptedInput::Cue& ScriptedInput::Cue::mouseMove(Vec2 position) {
    return add(InputEvent::make(Type::MouseMove, 0, position));
}

ScriptedInput::Cue& ScriptedInput::Cue::keyDown(Key key) {
    return add(InputEvent::make(Type::KeyDown, static_cast<int>(key)));
}

ScriptedInput::Cue& ScriptedInput::Cue::keyUp(Key key) {
    return add(InputEvent::make(Type::KeyUp, static_cast<int>(key)));
}

ScriptedInput::Cue& ScriptedInput::Cue::touchBegin(int fingerId, Vec2 position) {
    // The id reaches InputState unchanged, where -1 means no finger, so scripts need ids from 0
    // up.
    return add(InputEvent::make(Type::TouchBegin, fingerId, position));
}

ScriptedInput::Cue& ScriptedInput::Cue::touchMove(int fingerId, Vec2 position) {
    return add(InputEvent::make(Type::TouchMove, fingerId, position));
}

ScriptedInput::Cue& ScriptedInput::Cue::touchEnd(int fingerId) {
    return add(InputEvent::make(Type::TouchEnd, fingerId));
}

ScriptedInput::Cue& ScriptedInput::Cue::touchCancel(int fingerId) {
    return add(InputEvent::make(Type::TouchCancel, fingerId));
}

ScriptedInput::Cue& ScriptedInput::Cue::axis(std::string name, float value) {
    return add(InputEvent::makeAxis(std::move(name), value));
}

ScriptedInput::Cue& ScriptedInput::Cue::tilt(Vec3 acceleration) {
    return add(InputEvent::makeTilt(acceleration));
}

void ScriptedInput::collect(const InputFrame& frame, std::vector<InputEvent>& out) {
    // A microsecond of slack: frame lengths are floats, so three frames of 0.02 s end a
    // little before 0.06 s.
    const double now = frame.seconds + 1e-6;
    // The sign of frame picks the rule: atTime stores frame -1, and at stores seconds -1, which is
    // not looked at for frames from 0 up.
    auto due = [&](const Pending& p) {
        return p.frame >= 0 ? p.frame <= frame.frame : p.seconds <= now;
    };
    // Events due together go out in the order they were added, not sorted by their times.
    for (Pending& p : pending_) {
        if (due(p)) out.push_back(std::move(p.event));
    }
    // Runs the test again after the events were moved out, which works because it reads only frame
    // and seconds.
    std::erase_if(pending_, due);
}

}  // namespace tw
