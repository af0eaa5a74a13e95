// Canvas: the root of a piece of the interface, drawn over the 3D view. Everything under it in
// the transform hierarchy is laid out in reference pixels (1280 x 720 unless changed) and
// scaled to the screen by one factor, the reference size matched on the screen's shorter side
// (the side that is shorter for the reference's shape): the whole reference rectangle always
// fits on the screen, and the screen's other side shows more of the canvas. A landscape phone
// (19.5:9) matches the height and is wider than the reference; a tablet (4:3) matches the
// width and is taller. Elements anchored to the canvas's edges and corners (RectTransform)
// stay at those edges at any shape, so an interface laid out inside the reference rectangle
// is on screen whole on every screen. The root canvas covers the whole screen.
//
// A disabled canvas, or one on an inactive object, draws nothing and takes no presses. Canvases
// draw in order of sortOrder (higher on top, equal ones in hierarchy order); a canvas inside
// another draws as part of it, and disabling it hides its part.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw::ui {

class Canvas : public Component {
public:
    int sortOrder = 0;
    // The camera of a canvas drawn in a camera's space; kept for the renderer, the layout is
    // the same either way.
    Ref<GameObject> renderCamera;
    Vec2 referenceResolution{1280.0f, 720.0f};

    // Screen pixels per reference pixel at the current screen size.
    float scaleFactor() const;
    // The canvas's size in reference pixels at the current screen size: the reference size,
    // grown along the screen's longer side.
    Vec2 size() const;

    void onEnable() override;  // makes sure the interface system runs
};

}  // namespace tw::ui
