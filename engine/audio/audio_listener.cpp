/*
 * The pause flag lives in the run's AudioSystem; asking for it without a runtime or that system
 * gives false.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace tw {

void AudioListener::setPause(bool paused) {
    runtime().system<AudioSystem>().setListenerPaused(paused);
}

bool AudioListener::paused() {
    if (!Runtime::exists()) return false;
    const AudioSystem* audio = runtime().findSystem<AudioSystem>();
    return audio && audio->listenerPaused();
}

}  // namespace tw
