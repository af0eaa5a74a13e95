/*
 * Keeps a play cursor for each voice from frame to frame and sums the clips into a stereo buffer.
 * update() rebuilds the voice list from a snapshot, carrying cursors over by id, and mix() moves
 * those cursors on as it adds each voice. The next update() therefore picks up where the last
 * mix() left off.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/assert.h"

namespace tw {

using Mode = VoiceState::Mode;

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    TW_ASSERT(outputRate > 0, "the mixer needs a positive output rate");
}

void Mixer::setOutputRate(int outputRate) {
    TW_ASSERT(outputRate > 0, "the mixer needs a positive output rate");
    outputRate_ = outputRate;
}

// Searches previous_, which is filled only inside update(); the pointer dies when that list is
// cleared.
const Mixer::Voice* Mixer::find(std::uint64_t id) const {
    for (const Voice& v : previous_) {
        if (v.state.id == id) return &v;
    }
    return nullptr;
}

void Mixer::update(std::span<const VoiceState> voices, bool listenerPaused) {
    listenerPaused_ = listenerPaused;
    // Both vectors keep their capacity through the swap and clear, so the list stops allocating
    // once it has grown enough.
    previous_.swap(voices_);
    voices_.clear();
    for (const VoiceState& s : voices) {
        Voice v;
        v.state = s;
        const Voice* old = find(s.id);
        const bool sameClip = old && old->state.clip == s.clip;
        if (!s.clip || s.mode == Mode::Stopped) {
            v.active = false;
        } else if (s.restarted) {
            // Even a clip that already ended in the frame clock is heard in full.
            v.cursor = 0.0;
            v.active = true;
        } else if (sameClip) {
            // A voice that reached its end stays finished, even if its state still says Playing,
            // until it is restarted.
            v.cursor = old->cursor;
            v.active = old->active;
        } else {
            // New to the mixer (a back end installed mid-play): join at the clock's position.
            // A voice that has already ended there has nothing left to play.
            v.cursor = s.positionSeconds * s.clip->sampleRate();
            v.active = s.mode != Mode::RingingOut;
        }
        voices_.push_back(std::move(v));
    }
    // Last frame's voices (and the clips only they held) go here, on the calling thread.
    previous_.clear();
}

template <int Channels>
void Mixer::addVoice(Voice& v, std::span<float> out) const {
    const AudioClip& clip = *v.state.clip;
    const int n = clip.frameCount();
    const float* s = clip.samples().data();
    const std::size_t frames = out.size() / 2;
    // A 22050 Hz clip on a 44100 Hz output gives 0.5, so each clip frame spans two output frames.
    const double step = static_cast<double>(clip.sampleRate()) / outputRate_;
    const float gain = v.state.volume;
    // A looping clip that is ringing out plays to its end once and then stops.
    const bool loop = v.state.loop && v.state.mode == Mode::Playing;
    for (std::size_t f = 0; f < frames; ++f) {
        if (v.cursor >= n) {
            if (!loop || n == 0) {
                v.active = false;
                return;
            }
            // The remainder keeps the fraction, so loops do not drift: with 100 frames, 100.5
            // becomes 0.5.
            v.cursor = std::fmod(v.cursor, static_cast<double>(n));
        }
        const int i = static_cast<int>(v.cursor);
        const float t = static_cast<float>(v.cursor - i);
        // After the last frame a loop blends towards frame 0; otherwise the last sample is held.
        const int j = i + 1 < n ? i + 1 : (loop ? 0 : i);
        const float left = s[i * Channels] + (s[j * Channels] - s[i * Channels]) * t;
        float right = left;
        if constexpr (Channels == 2) {
            right = s[i * 2 + 1] + (s[j * 2 + 1] - s[i * 2 + 1]) * t;
        }
        out[2 * f] += left * gain;
        out[2 * f + 1] += right * gain;
        v.cursor += step;
    }
}

void Mixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (listenerPaused_) return;
    for (Voice& v : voices_) {
        if (!v.active || v.state.mode == Mode::Paused || v.state.mode == Mode::Stopped) continue;
        if (v.state.clip->channels() == 2) {
            addVoice<2>(v, out);
        } else {
            addVoice<1>(v, out);
        }
    }
    // Clamped after the sum: two voices at 0.7 reach 1.4 and come out as 1.0.
    for (float& x : out)
        x = std::clamp(x, -1.0f, 1.0f);
}

int Mixer::audibleVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.active && (v.state.mode == Mode::Playing || v.state.mode == Mode::RingingOut);
    }));
}

}  // namespace tw
