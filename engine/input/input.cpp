/*
 * Static front for game code that forwards each query to the run's InputSystem. Buttons, keys,
 * touches and acceleration are read from its InputState, while named axes are asked of the system
 * itself. Nothing is stored here.
 */
#include "engine/input/input.h"

#include "engine/base/assert.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace tw {

namespace {
// Looks the system up again on every call, so no reference to it outlives a query.
const InputState& state() {
    return runtime().system<InputSystem>().state();
}
}  // namespace

bool Input::getMouseButton(int button) {
    return state().mouseHeld(button);
}

bool Input::getMouseButtonDown(int button) {
    return state().mouseDown(button);
}

bool Input::getMouseButtonUp(int button) {
    return state().mouseUp(button);
}

Vec2 Input::mousePosition() {
    return state().mousePosition();
}

int Input::touchCount() {
    return static_cast<int>(state().touches().size());
}

Touch Input::getTouch(int index) {
    const auto& touches = state().touches();
    TW_ASSERT(index >= 0 && index < static_cast<int>(touches.size()),
              "getTouch needs an index below touchCount()");
    // Returns a copy, which the caller may keep; the cast relies on the check above having ruled
    // out negative indices.
    return touches[static_cast<std::size_t>(index)];
}

bool Input::getKey(Key key) {
    return state().keyHeld(key);
}

bool Input::getKeyDown(Key key) {
    return state().keyDown(key);
}

bool Input::getKeyUp(Key key) {
    return state().keyUp(key);
}

Vec3 Input::acceleration() {
    return state().acceleration();
}

float Input::getAxis(std::string_view name) {
    return runtime().system<InputSystem>().axis(name);
}

}  // namespace tw
