/*
 * Forwards static calls to the VirtualRegistry inside the current run's InputSystem and keeps no
 * state of its own. Button calls also pass the current frame number, so presses and reads are
 * measured on the same frame count.
 */
#include "engine/input/virtual_input.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace tw {

namespace {
// Looked up on every call instead of cached, because the registry belongs to one run's
// InputSystem. A run must exist when these functions are called.
VirtualRegistry& registry() {
    return runtime().system<InputSystem>().virtuals();
}
int frame() {
    return runtime().time().frameCount();
}
}  // namespace

bool VirtualInput::registerAxis(VirtualAxis& axis) {
    return registry().registerAxis(axis);
}

void VirtualInput::unregisterAxis(std::string_view name) {
    registry().unregisterAxis(name);
}

bool VirtualInput::axisExists(std::string_view name) {
    return registry().axisExists(name);
}

float VirtualInput::getAxis(std::string_view name) {
    return registry().axis(name);
}

void VirtualInput::setButtonDown(std::string_view name) {
    registry().setButton(name, true, frame());
}

void VirtualInput::setButtonUp(std::string_view name) {
    registry().setButton(name, false, frame());
}

bool VirtualInput::getButton(std::string_view name) {
    return registry().button(name, frame());
}

bool VirtualInput::getButtonDown(std::string_view name) {
    return registry().buttonDown(name, frame());
}

bool VirtualInput::getButtonUp(std::string_view name) {
    return registry().buttonUp(name, frame());
}

}  // namespace tw
