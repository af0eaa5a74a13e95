// A runtime with its own settings store on a 1280 × 720 screen (reference pixels are screen
// pixels), with builders for the small scenes the effect tests use.
#pragma once

#include <string>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/kits/kit_fixture.h"

namespace tw::test {

class EffectsTest : public KitTest {
protected:
    EffectsTest() { screen::setSize(1280, 720); }

    GameObject& canvas() {
        GameObject& g = scene().create("Canvas");
        g.addComponent<ui::Canvas>();
        return g;
    }
    // An element of `size` whose centre sits `position` from its parent's centre, with an image
    // (so it takes presses).
    GameObject& element(GameObject& parent, const std::string& name, Vec2 position = {0, 0},
                        Vec2 size = {200, 200}) {
        GameObject& g = scene().create({.name = name, .parent = &parent});
        auto& rect = g.addComponent<ui::RectTransform>();
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
        g.addComponent<ui::Image>();
        return g;
    }
    ScriptedInput& script() { return runtime_.system<InputSystem>().scripted(); }
    int nextFrame() { return runtime_.time().frameCount() + 1; }
    // A mouse drag from `from` to `to` (screen pixels) over the next four frames, which run.
    void drag(Vec2 from, Vec2 to) {
        const int f = nextFrame();
        script().at(f).mouseDown(0, from);
        script().at(f + 1).mouseMove(from + (to - from) * 0.5f);
        script().at(f + 2).mouseMove(to);
        script().at(f + 3).mouseUp(0);
        frames(4);
    }
};

// Screen centre: where an element at anchored position (0, 0) on a root canvas sits.
inline constexpr Vec2 kCentre{640.0f, 360.0f};

}  // namespace tw::test
