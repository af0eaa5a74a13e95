/*
 * Drives a button's look and click from one followed press. Began saves the rest scale and shows
 * the pressed look; the end of the press restores it, and onClick runs after that if the lift was
 * inside the object's rectangle.
 */
#include "game/widgets/sprite_button.h"

#include "engine/ui/ui_layout.h"

namespace tw {

namespace {
constexpr float kPressedShade = 0.75f;  // colour factor of a pressed button without its sprite
}

void SpriteButton::awake() {
    if (auto* image = getComponent<ui::Image>()) {
        if (!normalSprite) normalSprite = image->sprite;
        restColor_ = image->color;
    }
}

void SpriteButton::update() {
    auto event = press_.read(gameObject());
    if (!event) return;
    using Kind = UiPressEvent::Kind;
    if (event->kind == Kind::Began) {
        if (!interactable) {
            press_.reset();  // swallowed: a button that is off does nothing
            return;
        }
        // Taken at each press rather than at wake, so a scale set in the meantime is the one
        // restored.
        restScale_ = transform().localScale();
        showPressed(true);
        return;
    }
    if (event->kind == Kind::Held) return;
    showPressed(false);
    if (event->kind != Kind::Ended) return;
    auto rect = ui::screenRect(gameObject());
    // interactable is tested again because it may have been turned off while the press was held.
    if (interactable && rect && rect->contains(event->position)) onClick.invoke();
}

void SpriteButton::onDisable() {
    // Without a held press nothing is restored: restScale_ is still 1 before the first press and
    // would overwrite the object's own scale.
    if (press_.active()) showPressed(false);
    press_.reset();
}

void SpriteButton::showPressed(bool pressed) {
    transform().setLocalScale(pressed ? restScale_ * pressedScale : restScale_);
    auto* image = getComponent<ui::Image>();
    if (!image) return;
    if (pressedSprite) {
        image->sprite = pressed ? pressedSprite : normalSprite;
        return;
    }
    // The shade leaves alpha alone: a channel of 0.8 becomes 0.6.
    image->color = pressed ? Color{Vec3{restColor_} * kPressedShade, restColor_.a} : restColor_;
}

}  // namespace tw
