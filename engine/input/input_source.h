// InputSource: where a frame's input comes from. A source hands over, once per frame, the
// events that happened since the last frame; the input system turns them into this frame's
// state (held, went down, went up, touch phases).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace tw {

struct InputEvent {
    enum class Type : int {
        MouseMove = 0,    // position
        MouseDown = 1,    // code: button (0 left, 1 right, 2 middle)
        MouseUp = 2,      // code: button
        KeyDown = 3,      // code: Key
        KeyUp = 4,        // code: Key
        TouchBegin = 5,   // code: finger id; position
        TouchMove = 6,    // code: finger id; position
        TouchEnd = 7,     // code: finger id
        TouchCancel = 8,  // code: finger id
        Axis = 9,         // axis, value: holds until set again
        Tilt = 10,        // acceleration: holds until set again
    };
    Type type = Type::MouseMove;
    int code = 0;
    Vec2 position{0.0f};      // screen pixels, origin bottom-left
    Vec3 acceleration{0.0f};  // units of standard gravity, device frame
    float value = 0.0f;
    std::string axis;

    // A mouse, key or touch event; `code` and `position` as listed above.
    static InputEvent make(Type type, int code = 0, Vec2 position = Vec2(0.0f)) {
        InputEvent e;
        e.type = type;
        e.code = code;
        e.position = position;
        return e;
    }
    static InputEvent makeAxis(std::string name, float value) {
        InputEvent e;
        e.type = Type::Axis;
        e.axis = std::move(name);
        e.value = value;
        return e;
    }
    static InputEvent makeTilt(Vec3 acceleration) {
        InputEvent e;
        e.type = Type::Tilt;
        e.acceleration = acceleration;
        return e;
    }
};

// The frame the input system is about to read.
struct InputFrame {
    int frame = 0;       // as Time::frameCount(): the first frame is 1
    double seconds = 0;  // unscaled seconds since start at the end of this frame
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events for `frame`, in the order they happened.
    virtual void collect(const InputFrame& frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace tw
