#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <string>

#include "engine/platform/log.h"

namespace tw {

namespace {

// ALSA's library writes its own errors to stderr as it looks for a card (eight lines on a
// machine without one) before SDL hears of the failure; the one line below says it all.
#if !defined(__EMSCRIPTEN__)
extern "C" void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*err*/, const char* /*fmt*/, ...) {}
#endif

void quietenAlsa() {
#if !defined(__EMSCRIPTEN__)  // the browser has no ALSA
    static const bool done = [] {
        // The same library SDL loads for its ALSA driver: its error handler is process-wide.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&ignoreAlsaError);
        return true;  // the library stays loaded, with its handler
    }();
    (void)done;
#endif
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(const SdlAudioDef& def) {
    quietenAlsa();
    // The driver asked for holds only for this start-up; later opens choose afresh.
    if (!def.driver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, def.driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!def.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        log::error(std::string("audio: no sound driver (") + SDL_GetError() +
                   "); sound stays silent");
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> self(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = def.sampleRate > 0 ? def.sampleRate : AudioClip::kDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(def.bufferFrames > 0 ? def.bufferFrames : 1024);
    want.callback = &SdlAudioBackend::callback;
    want.userdata = self.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        log::warn(std::string("audio: no sound device (") + SDL_GetError() +
                  "); sound stays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, so the mixer can take the real rate before any callback.
    self->device_ = device;
    self->mixer_.setOutputRate(have.freq);
    SDL_PauseAudioDevice(device, 0);
    log::info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " device at " +
              std::to_string(have.freq) + " Hz");
    return self;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        // Closed before mixer_ and tap_ are destroyed, as the callback uses both.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::submit(std::span<const VoiceState> voices, bool listenerPaused) {
    // A clip made for later makes its samples here, on this thread and outside the device's
    // lock, so the audio thread never waits for one.
    for (const VoiceState& v : voices) {
        if (v.clip && v.mode != VoiceState::Mode::Stopped) (void)v.clip->samples();
    }
    SDL_LockAudioDevice(device_);
    mixer_.update(voices, listenerPaused);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::setMixTap(MixTap tap) {
    // The old tap is released outside the lock, on this thread.
    SDL_LockAudioDevice(device_);
    tap_.swap(tap);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::callback(void* self, std::uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // 1024 stereo frames arrive as 8192 bytes and make 2048 floats.
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(float));
    backend.mixer_.mix(out);
    if (backend.tap_) backend.tap_(out);
}

}  // namespace tw
