// UiSnapshot: what the interface shows this frame, for the renderer and for tests — every
// enabled image and text on an enabled canvas, back to front, with its rectangle on screen
// and its final opacity. Fully transparent elements are listed too; their opacity says so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace tw {
class Runtime;
}

namespace tw::ui {

struct UiElement {
    enum class Kind : int { Image = 0, Text = 1 };
    Kind kind = Kind::Image;
    Ref<GameObject> object;
    std::string name;           // of the object
    Rect screenRect;            // pixels, origin bottom-left
    Color color = kColorWhite;  // the element's own colour
    float opacity = 1.0f;       // colour opacity × cross-fade × canvas groups
    int sortOrder = 0;          // of its root canvas
    float pixelScale = 1.0f;    // screen pixels per reference pixel (font sizes scale by it)
    // Images.
    SpriteRef sprite;
    float fillAmount = 1.0f;
    // Texts.
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct UiSnapshot {
    std::vector<UiElement> elements;  // back to front

    // The first element drawn for the object named `name`, or nullptr; it points into this
    // snapshot, so a temporary one is refused.
    const UiElement* find(std::string_view name) const&;
    const UiElement* find(std::string_view name) const&& = delete;
};

UiSnapshot snapshot(Runtime& runtime);

}  // namespace tw::ui
