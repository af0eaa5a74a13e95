// A runtime for the sound tests, a back end that keeps what it was sent, and small clips.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace tw::test {

inline constexpr float kFrame = 0.02f;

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

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : runtime_(makeDef()) {}

    static RuntimeDef makeDef() {
        RuntimeDef def;
        def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-audio-tests";
        return def;
    }

    Scene& scene() { return runtime_.activeScene(); }
    AudioSystem& audio() { return runtime_.system<AudioSystem>(); }
    void frames(int n) { runtime_.run(n, kFrame); }

    // A source on a new active object; it does not play on its own unless asked.
    AudioSource& addSource(std::shared_ptr<const AudioClip> clip, bool loop = false,
                           bool playOnAwake = false) {
        return scene().create("source").addComponent<AudioSource>(
            AudioSourceDef{.clip = std::move(clip), .loop = loop, .playOnAwake = playOnAwake});
    }

    Runtime runtime_;
};

}  // namespace tw::test
