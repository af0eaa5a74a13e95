// The shared runtime fixture for the sound tests, a back end that keeps what it was sent, and
// small clips.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

// Keeps a copy of the last frame's voices.
class RecordingAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "recording"; }
    void submit(std::span<const VoiceState> voices, bool listenerPaused) override {
        last.assign(voices.begin(), voices.end());
        lastListenerPaused = listenerPaused;
        ++frames;
    }
    std::vector<VoiceState> last;
    bool lastListenerPaused = false;
    int frames = 0;
};

class AudioTest : public RuntimeTest {
protected:
    AudioSystem& audio() { return runtime_.system<AudioSystem>(); }

    // A source on a new active object; it does not play on its own unless asked.
    AudioSource& addSource(std::shared_ptr<const AudioClip> clip, bool loop = false,
                           bool playOnAwake = false) {
        return scene().create("source").addComponent<AudioSource>(
            AudioSourceDef{.clip = std::move(clip), .loop = loop, .playOnAwake = playOnAwake});
    }
};

}  // namespace tw::test
