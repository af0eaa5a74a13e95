// Layout of the interface: where each object of a drawn canvas sits on screen, in draw order.
// Screen rectangles are pixels with the origin at the bottom-left corner, like input positions.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/rect.h"

namespace tw {
class GameObject;
class Runtime;
}  // namespace tw

namespace tw::ui {

class Canvas;

// One object of a drawn canvas. Pointers last only until the scene changes.
struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it is drawn on
    Rect screenRect;
    float pixelScale = 1.0f;  // screen pixels per reference pixel, with the scales above
    float alpha = 1.0f;       // opacity of the canvas groups above and on it
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Every active object on an enabled root canvas, back to front: canvases by sort order (equal
// orders in hierarchy order, the loaded scene before the persistent one), each canvas's objects
// depth first in sibling order.
std::vector<UiNode> layoutUi(Runtime& runtime);

// The object's rectangle on screen, or nothing when no canvas is above it (or on it).
std::optional<Rect> screenRect(const GameObject& object);

}  // namespace tw::ui
