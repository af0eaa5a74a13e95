// AudioSystem: the run's sound. It keeps every enabled source, advances their playback clocks
// once a frame (after lateUpdate, by the unscaled frame time, so sound ignores the time scale)
// and hands the result to a back end: silent by default, an SDL audio device in the window
// build. Reach it with runtime().system<AudioSystem>().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/system.h"

namespace tw {

class Runtime;

class AudioSystem final : public System {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    void afterLateUpdate(float unscaledDeltaSeconds) override;

    // The listener's pause (see AudioListener): every source falls silent and its clock stops.
    void setListenerPaused(bool paused) { listenerPaused_ = paused; }
    bool listenerPaused() const { return listenerPaused_; }

    // A factor in [0, 1] on the volume of every source of the group (the player's music and
    // sound settings); 1 for both groups at first. Outside values are clamped, one that is not
    // finite counts as 0. Takes effect in this frame's sound.
    void setGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const;

    // Replaces the back end; nullptr puts the silent one back. Sources keep their state.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // Opens an SDL audio device as the back end. When none can be opened the silent back end
    // stays (one log line says why) and this returns false.
    bool openSdlDevice(const SdlAudioDef& def = {});

    // Every enabled source on an active object, in the order they were enabled.
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);

    std::vector<AudioSource*> sources_;
    std::vector<VoiceState> voices_;  // reused each frame
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t nextVoiceId_ = 1;
    float groupVolumes_[2] = {1.0f, 1.0f};
    bool listenerPaused_ = false;
};

}  // namespace tw
