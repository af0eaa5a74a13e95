// Input: this frame's input for game code, as the usual engines offer it. Every call reads
// the run's InputSystem (made on first use), which takes the frame's input before update.
// Positions are screen pixels with the origin at the bottom-left corner, y upwards.
#pragma once

#include <string_view>

#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace tw {

class Input {
public:
    Input() = delete;

    // Mouse buttons 0 (left, and the first touch), 1 (right), 2 (middle); others read false.
    static bool getMouseButton(int button);      // held
    static bool getMouseButtonDown(int button);  // went down this frame
    static bool getMouseButtonUp(int button);    // went up this frame
    static Vec2 mousePosition();

    static int touchCount();
    // Touch `index` of 0..touchCount()-1, in the order the fingers went down; asserts outside.
    static Touch getTouch(int index);

    static bool getKey(Key key);  // held
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);

    // The accelerometer in units of standard gravity, device frame; (0, 0, 0) without one.
    static Vec3 acceleration();

    // A named axis of the input settings, combined with the virtual axis of the same name
    // (see InputSystem::axis); unknown names read 0.
    static float getAxis(std::string_view name);
};

}  // namespace tw
