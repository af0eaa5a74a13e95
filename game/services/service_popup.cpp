/*
 * Builds popup parts directly in the parent's scene. element() makes a child with a RectTransform,
 * and caption() uses it for a text child that covers the parent; filled() instead adds its image
 * to an object the caller already has.
 */
#include "game/services/service_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tw::popup {

GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObjectDef def;
    def.name = name;
    def.parent = &parent;
    GameObject& object = parent.scene().create(def);
    auto& rect = object.addComponent<ui::RectTransform>();
    // Both sizes must be zero to stretch: anchors on the parent's corners with no extra size cover
    // it, and `position` is ignored. A size of {200, 0} takes the other branch.
    if (size.x == 0.0f && size.y == 0.0f) {
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
    } else {
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
    }
    return object;
}

ui::Image& filled(GameObject& object, Color color) {
    auto& image = object.addComponent<ui::Image>();
    image.color = color;
    image.raycastTarget = true;
    return image;
}

ui::Text& caption(GameObject& parent, const std::string& text, int fontSize, Color color) {
    auto& t = element(parent, parent.name() + "Text", {0, 0}, {0, 0}).addComponent<ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = ui::TextAnchor::MiddleCenter;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

}  // namespace tw::popup
