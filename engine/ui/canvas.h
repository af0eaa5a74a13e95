// Canvas: the root of a piece of the interface, drawn over the 3D view. Everything under it in
// the transform hierarchy is laid out in reference pixels (1280 × 720 unless changed) and
// scaled to the screen by one factor: with matchWidthOrHeight 1 (the default) the reference
// height fills the screen's height, so a landscape layout keeps its vertical placement and
// wider screens show more at the sides; 0 matches the width; values between blend the two
// (logarithmically, as the usual engines do). The root canvas covers the whole screen.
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
    float matchWidthOrHeight = 1.0f;  // 0 width, 1 height

    // Screen pixels per reference pixel at the current screen size.
    float scaleFactor() const;

    void onEnable() override;  // makes sure the interface system runs
};

}  // namespace tw::ui
