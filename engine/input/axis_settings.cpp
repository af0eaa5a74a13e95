/*
 * Builds the default axis list, two axes driven by keys and two by pointer movement. The helpers
 * set only the fields their kind needs.
 */
#include "engine/input/axis_settings.h"

namespace tw {

namespace {
AxisDef keyAxis(std::string name, std::vector<Key> negative, std::vector<Key> positive) {
    AxisDef def;
    def.name = std::move(name);
    def.negativeKeys = std::move(negative);
    def.positiveKeys = std::move(positive);
    return def;
}

// Both key lists stay empty and pointerScale keeps its default from AxisDef.
AxisDef pointerAxis(std::string name, PointerAxis pointer) {
    AxisDef def;
    def.name = std::move(name);
    def.pointer = pointer;
    return def;
}
}  // namespace

std::vector<AxisDef> defaultAxes() {
    return {keyAxis("Horizontal", {Key::LeftArrow, Key::A}, {Key::RightArrow, Key::D}),
            keyAxis("Vertical", {Key::DownArrow, Key::S}, {Key::UpArrow, Key::W}),
            pointerAxis("Camera X", PointerAxis::X), pointerAxis("Camera Y", PointerAxis::Y)};
}

}  // namespace tw
