// HurtFlash: a hurt player sees red at the edges of the screen and hears it. On a full-screen
// element with an image of a red edge (clear in the middle, so the play stays in sight);
// hurt() shows it whole and it fades out over `seconds` of game time, and plays `sound`.
// The mission scene calls hurt() from the player's health, boat and gun as they take hits.
// Only in runs that draw their frames: elsewhere the image stays hidden and nothing plays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {
class AudioSource;
namespace ui {
class Image;
}

class HurtFlash : public Behaviour {
public:
    float seconds = 0.5f;
    float strongest = 0.9f;  // the image's opacity as a hit lands
    Ref<AudioSource> sound;

    // A hit landed on the player.
    void hurt();
    // How much of the red shows now, 0 to strongest.
    float showing() const { return left_ > 0.0f ? strongest * left_ / seconds : 0.0f; }
    int hurts() const { return hurts_; }

    void awake() override;
    void update() override;

private:
    void show(float opacity);
    Ref<ui::Image> image_;
    float left_ = 0.0f;
    int hurts_ = 0;
};

}  // namespace tw
