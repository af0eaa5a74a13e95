// SdlAudioBackend: mixes the playing sources into an SDL audio device (stereo float). SDL
// calls the mixer on its own audio thread; the frame's voices are handed over under the
// device lock, which SDL also holds while it runs the callback, so the two never overlap.
// With SDL_AUDIODRIVER=dummy the callback runs at the device's pace without any hardware.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

namespace tw {

struct SdlAudioDef {
    std::string driver = {};  // an SDL audio driver name ("alsa", "dummy"); empty: SDL's choice
    int sampleRate = AudioClip::kDefaultSampleRate;  // asked for; the device may choose another
    int bufferFrames = 1024;                         // per callback, about 23 ms at 44.1 kHz
};

class SdlAudioBackend final : public AudioBackend {
public:
    // Called on the audio thread with each block just mixed (interleaved stereo). Keep it
    // short: the device waits for it.
    using MixTap = std::function<void(std::span<const float> block)>;

    // Opens the default output device and starts it; nullptr, with one error line logged,
    // when SDL has no working audio driver or device.
    static std::unique_ptr<SdlAudioBackend> open(const SdlAudioDef& def = {});
    // Closes the device (waiting for a running callback) and releases SDL's audio subsystem.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    void submit(std::span<const VoiceState> voices, bool listenerPaused) override;

    // The rate the device actually runs at.
    int sampleRate() const { return mixer_.outputRate(); }
    // Installs or (with an empty function) removes the tap.
    void setMixTap(MixTap tap);

private:
    SdlAudioBackend() = default;
    static void callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    Mixer mixer_;
    MixTap tap_;
};

}  // namespace tw
