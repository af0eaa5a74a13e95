// Mixer: sums the playing voices into interleaved stereo float samples at the output rate,
// resampling each clip linearly. update() and mix() must never run at the same time; the SDL
// back end runs them under the audio device's lock. update() does every allocation and every
// release of a clip, so the audio thread never frees memory.
#pragma once

#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace tw {

class Mixer {
public:
    // `outputRate` in frames per second; asserts when not positive.
    explicit Mixer(int outputRate = AudioClip::kDefaultSampleRate);

    int outputRate() const { return outputRate_; }
    // Only while no mix() can run (before the device starts).
    void setOutputRate(int outputRate);

    // Takes the frame's voices. A voice seen before keeps its own cursor unless it was
    // restarted; a voice seen for the first time starts at its playback-clock position.
    void update(std::span<const VoiceState> voices, bool listenerPaused);

    // Writes out.size() / 2 stereo frames (left, right, left, ...), clamped to [-1, 1].
    // Silence while the listener is paused; cursors hold still.
    void mix(std::span<float> out);

    // Voices that will still make sound (playing or ringing out, not at their end).
    int audibleVoiceCount() const;

private:
    struct Voice {
        VoiceState state;
        double cursor = 0.0;  // in clip frames
        bool active = false;  // has sound left
    };
    const Voice* find(std::uint64_t id) const;
    // Adds one voice with `Channels` channels into `out` and moves its cursor on.
    template <int Channels>
    void addVoice(Voice& v, std::span<float> out) const;

    int outputRate_;
    bool listenerPaused_ = false;
    std::vector<Voice> voices_;
    std::vector<Voice> previous_;  // last frame's voices; their clips are released in update()
};

}  // namespace tw
