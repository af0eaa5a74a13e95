/*
 * Turns front-end calls into InputEvents and queues them in arrival order until collect hands them
 * over. fingers_ ties a platform finger to its small game id from pushFingerDown until the finger
 * is lifted or canceled, and the other finger calls look the id up there.
 */
#include "engine/input/live_input.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace tw {

using Type = InputEvent::Type;

Vec2 LiveInput::toScreen(float x, float y) const {
    // With a screen height of 720, a y of 100 becomes 620. The height is read when the event is
    // pushed, not when it is collected.
    return {x, static_cast<float>(screen::height()) - y};
}

int LiveInput::fingerId(std::int64_t finger) const {
    for (const auto& [platform, id] : fingers_) {
        if (platform == finger) return id;
    }
    return -1;
}

void LiveInput::pushMouseMotion(float x, float y) {
    queue_.push_back(InputEvent::make(Type::MouseMove, 0, toScreen(x, y)));
}

void LiveInput::pushMouseButton(int button, bool down, float x, float y) {
    // The move goes first because the button event is given no position; the press then lands
    // where the pointer is.
    pushMouseMotion(x, y);
    queue_.push_back(InputEvent::make(down ? Type::MouseDown : Type::MouseUp, button));
}

void LiveInput::pushKey(Key key, bool down) {
    queue_.push_back(InputEvent::make(down ? Type::KeyDown : Type::KeyUp, static_cast<int>(key)));
}

void LiveInput::pushFingerDown(std::int64_t finger, float x, float y) {
    if (fingerId(finger) >= 0) return;  // already down
    int id = 0;
    // With ids 0 and 2 taken, the new finger gets 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_.emplace_back(finger, id);
    queue_.push_back(InputEvent::make(Type::TouchBegin, id, toScreen(x, y)));
}

void LiveInput::pushFingerMotion(std::int64_t finger, float x, float y) {
    const int id = fingerId(finger);
    if (id < 0) return;
    queue_.push_back(InputEvent::make(Type::TouchMove, id, toScreen(x, y)));
}

void LiveInput::pushFingerUp(std::int64_t finger, float x, float y) {
    const int id = fingerId(finger);
    if (id < 0) return;
    // TouchEnd is given no position, so this move brings the touch to where it was lifted.
    queue_.push_back(InputEvent::make(Type::TouchMove, id, toScreen(x, y)));
    queue_.push_back(InputEvent::make(Type::TouchEnd, id));
    // Frees the id while its TouchEnd is still queued. A new finger may reuse it in the same
    // frame; InputState then holds that TouchBegin back until the old touch is gone.
    std::erase_if(fingers_, [&](const auto& f) { return f.first == finger; });
}

void LiveInput::pushFingerCancel(std::int64_t finger) {
    const int id = fingerId(finger);
    if (id < 0) return;
    queue_.push_back(InputEvent::make(Type::TouchCancel, id));
    std::erase_if(fingers_, [&](const auto& f) { return f.first == finger; });
}

void LiveInput::setAcceleration(Vec3 acceleration) {
    queue_.push_back(InputEvent::makeTilt(acceleration));
}

void LiveInput::setAxis(std::string name, float value) {
    queue_.push_back(InputEvent::makeAxis(std::move(name), value));
}

void LiveInput::collect(const InputFrame& /*frame*/, std::vector<InputEvent>& out) {
    out.insert(out.end(), std::make_move_iterator(queue_.begin()),
               std::make_move_iterator(queue_.end()));
    // The moved-from events are still in the queue and would be delivered again, emptied, without
    // this.
    queue_.clear();
}

}  // namespace tw
