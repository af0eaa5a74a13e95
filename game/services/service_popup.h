// The pieces of the popups the services put over everything (the grown-up gate, the
// full-screen advert): laid out on a canvas of their own, so they need no scene builder.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace tw {

class GameObject;

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace popup {

// An interface element under `parent`: `size` (reference pixels) centred `position` from the
// parent's centre, or covering the parent when `size` is zero.
GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size);
// A rectangle of `color` on `object` that takes the presses over it.
ui::Image& filled(GameObject& object, Color color);
// Centred text covering `parent`, on a child named after it ("<parent>Text"); presses go
// through it.
ui::Text& caption(GameObject& parent, const std::string& text, int fontSize, Color color);

}  // namespace popup
}  // namespace tw
