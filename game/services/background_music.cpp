#include "game/services/background_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace tw {

void BackgroundMusic::awake() {
    if (instance && instance != this) {
        // The copy goes at once: deactivating it now keeps it out of look-ups by name for
        // the rest of this frame, before it is destroyed at the end of it.
        gameObject().setActive(false);
        destroy(gameObject());
        return;
    }
    instance = this;
    runtime().keepAcrossLoads(gameObject());
    if (AudioSource* music = getComponent<AudioSource>()) {
        music->loop = true;
        if (!music->isPlaying()) music->play();
    }
}

void BackgroundMusic::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace tw
