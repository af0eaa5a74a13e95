// MuteButton: the main menu's sound switch. Each press flips the stored mute setting and
// applies it at once; the image on its object shows the speaker on or crossed out to match
// (also when the menu opens). Reached by name: "toggleMute".
#pragma once

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace tw {

class MuteButton : public Behaviour {
public:
    ui::SpriteRef soundOnSprite;
    ui::SpriteRef soundOffSprite;

    void start() override;
    void toggleMute();

    TW_NAMED_OPERATIONS(MuteButton, toggleMute)

private:
    void show();
};

}  // namespace tw
