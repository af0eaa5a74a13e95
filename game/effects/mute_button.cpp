#include "game/effects/mute_button.h"

#include "engine/ui/image.h"
#include "game/effects/sound_settings.h"
#include "game/effects/sprite_button.h"

namespace tw {

void MuteButton::start() {
    SoundSettings::apply();
    show();
}

void MuteButton::toggleMute() {
    SoundSettings::setMuted(!SoundSettings::muted());
    show();
}

void MuteButton::show() {
    const ui::SpriteRef& sprite = SoundSettings::muted() ? soundOffSprite : soundOnSprite;
    if (!sprite) return;
    if (auto* image = getComponent<ui::Image>()) image->sprite = sprite;
    // A sprite button here goes back to the new picture after each press.
    if (auto* button = getComponent<SpriteButton>()) button->normalSprite = sprite;
}

}  // namespace tw
