// UiPress: follows one press (finger or mouse) that began on an interface element or anything
// under it, from this frame's presses of the input system, for components that act on presses
// themselves (a drag, a sprite button). A press belongs to the element when the top-most press
// target under it is the element or lies below it in the hierarchy, as with a button: a popup
// over the element takes the press away from it.
#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/input/touch.h"

namespace tw {

struct UiPressEvent {
    enum class Kind { Began, Held, Ended, Canceled };
    Kind kind = Kind::Began;
    Vec2 startPosition{0.0f};  // screen pixels, origin bottom-left
    Vec2 position{0.0f};
    int fingerId = 0;
};

class UiPress {
public:
    // Reads this frame's presses for `element`: the event of the press it follows, if any.
    std::optional<UiPressEvent> read(GameObject& element);
    bool active() const { return fingerId_.has_value(); }
    void reset() { fingerId_.reset(); }

private:
    std::optional<int> fingerId_;
    Vec2 start_{0.0f};
};

// Whether a press at `screenPosition` lands on `element` (see UiPress).
bool pressLandsOn(GameObject& element, Vec2 screenPosition);

// Screen pixels per reference pixel of the canvas above `element`; 1 without a canvas.
float uiPixelScale(const GameObject& element);

}  // namespace tw
