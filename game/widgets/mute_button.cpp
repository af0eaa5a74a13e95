#include "game/widgets/mute_button.h"

#include "engine/ui/image.h"
#include "game/audio/sound_settings.h"
#include "game/core/game_constants.h"
#include "game/widgets/sprite_button.h"

namespace tw {

void MuteButton::start() {
    SoundSettings::apply();
    show();
}

void MuteButton::toggleMute() {
    SoundSettings::setMuted(!SoundSettings::muted());
    show();
    gameConstants::playBtnSound();  // heard when the sound has just come back on
}

void MuteButton::show() {
    const ui::SpriteRef& sprite = SoundSettings::muted() ? soundOffSprite : soundOnSprite;
    if (!sprite) return;
    if (auto* image = getComponent<ui::Image>()) image->sprite = sprite;
    // A sprite button here goes back to the new picture after each press.
    if (auto* button = getComponent<SpriteButton>()) button->normalSprite = sprite;
}

}  // namespace tw
