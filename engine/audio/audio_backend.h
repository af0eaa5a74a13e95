// AudioBackend: where the sound system sends each frame's sources. The system keeps the exact
// playback state; a back end only turns it into sound (or, for the silent one, nothing).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/audio_clip.h"

namespace tw {

// One source as the back end sees it after the frame's playback clock has advanced.
struct VoiceState {
    enum class Mode : std::uint8_t {
        Stopped = 0,  // silent; the back end forgets its cursor
        Playing = 1,
        Paused = 2,     // paused by itself; the back end holds its cursor
        RingingOut = 3  // ended in the playback clock; the back end plays what it has left
    };

    std::uint64_t id = 0;  // stable while the source stays enabled
    std::shared_ptr<const AudioClip> clip;
    double positionSeconds = 0.0;  // the system's playback clock
    float volume = 1.0f;           // already clamped to [0, 1]
    bool loop = false;
    bool restarted = false;  // play() ran since the last frame: start the clip from its beginning
    Mode mode = Mode::Stopped;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A short name for diagnostics: "silent", "sdl".
    virtual const char* name() const = 0;
    // Once a frame, on the main thread: every enabled source and the listener's pause. The
    // span is only valid during the call.
    virtual void submit(std::span<const VoiceState> voices, bool listenerPaused) = 0;
};

// Headless runs and tests: the system's state is all there is, nothing is heard.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void submit(std::span<const VoiceState> /*voices*/, bool /*listenerPaused*/) override {}
};

}  // namespace tw
