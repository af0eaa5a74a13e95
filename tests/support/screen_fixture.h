// The shared runtime fixture on a 1280 × 720 screen, so that on a root canvas reference pixels
// are screen pixels, with its input from a script and a builder of interface elements.
#pragma once

#include <string>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

class ScreenTest : public RuntimeTest {
protected:
    explicit ScreenTest(float frameSeconds = kFrame) : RuntimeTest(frameSeconds) {
        screen::setSize(1280, 720);
    }

    // The input script the runtime reads: touches, mouse and keys at given frames.
    ScriptedInput& script() { return runtime_.system<InputSystem>().scripted(); }

    // An interface element of `size` whose centre sits `position` from its parent's centre
    // (reference pixels); it takes no presses until it has a graphic.
    GameObject& uiElement(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject& g = scene().create({.name = name, .parent = &parent});
        auto& rect = g.addComponent<ui::RectTransform>();
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
        return g;
    }
};

}  // namespace tw::test
