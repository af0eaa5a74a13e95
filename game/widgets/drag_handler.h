// DragHandler: lets a player page an interface element by dragging it sideways (the level
// selection's pages, the weapon selection's gun display), as the arrows do. A press that
// begins on the element (or anything on it) and is lifted after moving at least minDistance
// reference pixels, more sideways than up or down, runs onDragLeft (the finger moved left:
// bring on what lies to the right) or onDragRight. Shorter or steeper drags, and presses the
// system cancels, do nothing. Once a press has dragged that far sideways it belongs to the
// drag: the button it began on no longer clicks when it is lifted. A press that begins on a
// scene object the pointer system hands it to (the gun on its stand, which spins under the
// finger) is that object's and never pages. Works at any time scale.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"
#include "game/widgets/ui_press.h"

namespace tw {

class DragHandler : public Behaviour {
public:
    float minDistance = 80.0f;  // reference pixels of the element's canvas
    ui::UiEvent onDragLeft;
    ui::UiEvent onDragRight;

    // A press that began on the element is held.
    bool isDragging() const { return press_.active(); }
    // How far the held press has moved from where it began, in reference pixels.
    Vec2 dragOffset() const { return offset_; }

    void update() override;
    void onDisable() override;

private:
    UiPress press_;
    Vec2 offset_{0.0f};
};

}  // namespace tw
