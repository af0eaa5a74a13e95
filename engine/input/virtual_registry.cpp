/*
 * Keeps virtual axes and buttons by name in two ordered maps. An axis entry shares its state
 * object with the VirtualAxis it came from, so reads here see the current value. A button change
 * is stamped with the caller's frame, and readers pass their own frame, so a change made in frame
 * f shows from f + 1.
 */
#include "engine/input/virtual_registry.h"

#include "engine/platform/log.h"

namespace tw {

bool VirtualRegistry::registerAxis(VirtualAxis& axis) {
    auto [it, added] = axes_.try_emplace(axis.name(), axis.state_);
    if (!added) {
        if (it->second == axis.state_) return true;  // registered already
        log::error("VirtualInput: there is already a virtual axis named '" + axis.name() +
                   "' registered");
        return false;
    }
    return true;
}

void VirtualRegistry::unregisterAxis(std::string_view name) {
    auto it = axes_.find(name);
    if (it != axes_.end()) axes_.erase(it);
}

void VirtualRegistry::unregisterState(const std::shared_ptr<detail::VirtualAxisState>& state) {
    auto it = axes_.find(state->name);
    // The entry may belong to another axis that took the name first, so only the very same state
    // object is erased.
    if (it != axes_.end() && it->second == state) axes_.erase(it);
}

bool VirtualRegistry::axisExists(std::string_view name) const {
    return axes_.find(name) != axes_.end();
}

float VirtualRegistry::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second->value;
}

void VirtualRegistry::Button::roll(int frame) {
    // Only the first change in a frame takes the snapshot; later ones in that frame must leave the
    // state from its start alone.
    if (frame > shownFrame) {
        shown = pressed;
        shownFrame = frame;
    }
}

void VirtualRegistry::setButton(std::string_view name, bool pressed, int frame) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    Button& b = it->second;
    // Setting the same state again leaves the stamps alone, so holding a button is not a new
    // press.
    if (b.pressed == pressed) return;
    // Must run before pressed is overwritten, since it copies the old value.
    b.roll(frame);
    b.pressed = pressed;
    (pressed ? b.pressedFrame : b.releasedFrame) = frame;
}

bool VirtualRegistry::button(std::string_view name, int frame) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    const Button& b = it->second;
    // Pressed first in frame 10, shownFrame is 10 and shown is false: frame 10 reads false, frame
    // 11 reads pressed, which is true.
    return b.shownFrame >= frame ? b.shown : b.pressed;
}

bool VirtualRegistry::buttonDown(std::string_view name, int frame) const {
    auto it = buttons_.find(name);
    // The initial stamp of -2 matches no frame from 0 on.
    return it != buttons_.end() && it->second.pressedFrame == frame - 1;
}

bool VirtualRegistry::buttonUp(std::string_view name, int frame) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.releasedFrame == frame - 1;
}

std::vector<std::pair<std::string, float>> VirtualRegistry::axisValues() const {
    std::vector<std::pair<std::string, float>> out;
    out.reserve(axes_.size());
    for (const auto& [name, state] : axes_)
        out.emplace_back(name, state->value);
    return out;
}

std::vector<std::pair<std::string, bool>> VirtualRegistry::buttonStates() const {
    std::vector<std::pair<std::string, bool>> out;
    out.reserve(buttons_.size());
    for (const auto& [name, b] : buttons_)
        out.emplace_back(name, b.pressed);
    return out;
}

}  // namespace tw
