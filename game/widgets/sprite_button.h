// SpriteButton: a button drawn only by its sprite (a speaker, an arrow), with no frame or
// label. Pressed, it shows its pressed sprite (or, without one, a darker tint) and shrinks a
// little; lifted over itself, it runs onClick; slid off before lifting, it does nothing. It
// draws with the image on its object and takes presses where that image is, like a button;
// it works at any time scale.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_event.h"
#include "game/widgets/ui_press.h"

namespace tw {

class SpriteButton : public Behaviour {
public:
    ui::SpriteRef normalSprite;   // none: the image's sprite as it is when the button wakes
    ui::SpriteRef pressedSprite;  // none: the normal sprite, darkened
    float pressedScale = 0.9f;    // scale while held, of the rest scale
    bool interactable = true;
    ui::UiEvent onClick;

    bool isPressed() const { return press_.active(); }

    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void showPressed(bool pressed);

    UiPress press_;
    Vec3 restScale_{1.0f};
    Color restColor_ = kColorWhite;
};

}  // namespace tw
