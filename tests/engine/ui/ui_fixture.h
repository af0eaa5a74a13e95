// A runtime on a 1280 × 720 screen with helpers that build canvases and elements in code;
// positions and sizes are reference pixels, so on this screen they are also screen pixels.
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_snapshot.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

class UiTest : public RuntimeTest {
public:
    UiTest() { screen::setSize(1280, 720); }

    GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& g = scene().create(name);
        g.addComponent<ui::Canvas>().sortOrder = sortOrder;
        return g;
    }
    // An element of `size` whose centre sits `position` from its parent's centre.
    GameObject& element(GameObject& parent, const std::string& name, Vec2 position = {0, 0},
                        Vec2 size = {100, 100}) {
        GameObjectDef def;
        def.name = name;
        def.parent = &parent;
        GameObject& g = scene().create(def);
        auto& rect = g.addComponent<ui::RectTransform>();
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
        return g;
    }
    // A button with an image that counts its clicks in `clicks`.
    ui::Button& button(GameObject& parent, const std::string& name, int& clicks,
                       Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
        GameObject& g = element(parent, name, position, size);
        g.addComponent<ui::Image>();
        auto& b = g.addComponent<ui::Button>();
        b.onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
    ScriptedInput& script() { return runtime_.system<InputSystem>().scripted(); }
};

}  // namespace tw::test
