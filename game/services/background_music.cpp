#include "game/services/background_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "game/core/scene_helpers.h"

namespace tw {

void BackgroundMusic::awake() {
    if (!claimRunInstance(instance, *this)) {
        // Out of look-ups by name at once, not only at the end of the frame.
        gameObject().setActive(false);
        return;
    }
    if (AudioSource* music = getComponent<AudioSource>()) {
        music->loop = true;
        if (!music->isPlaying()) music->play();
    }
}

void BackgroundMusic::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace tw
