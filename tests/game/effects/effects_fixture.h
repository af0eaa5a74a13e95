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
#include "tests/support/screen_fixture.h"

namespace tw::test {

class EffectsTest : public ScreenTest {
protected:
    GameObject& canvas() {
        GameObject& g = scene().create("Canvas");
        g.addComponent<ui::Canvas>();
        return g;
    }
    // An element of `size` whose centre sits `position` from its parent's centre, with an image
    // (so it takes presses).
    GameObject& element(GameObject& parent, const std::string& name, Vec2 position = {0, 0},
                        Vec2 size = {200, 200}) {
        GameObject& g = uiElement(parent, name, position, size);
        g.addComponent<ui::Image>();
        return g;
    }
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
