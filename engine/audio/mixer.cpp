#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

namespace {

// A mono voice with the whole block inside its clip, for the plain run below.
struct Run {
    const float* samples;
    double* cursor;
    double step;
    float gain;
};

// Adds `Voices` mono voices into `frames` stereo frames side by side. Each voice's cursor is a
// chain of additions (one per frame) that cannot be shortened without changing its sums, and
// one chain alone keeps the processor waiting on each addition; several run at once here.
// Every sample still takes the voices in their order, with the same arithmetic as addVoice,
// so the block comes out the same to the bit.
template <int Voices>
void addRuns(const Run* runs, float* out, std::size_t frames) {
    double cursor[Voices];
    const float* samples[Voices];
    double step[Voices];
    float gain[Voices];
    for (int k = 0; k < Voices; ++k) {
        cursor[k] = *runs[k].cursor;
        samples[k] = runs[k].samples;
        step[k] = runs[k].step;
        gain[k] = runs[k].gain;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        // (Summed in registers: the output might alias the samples as far as the compiler
        // knows, and would be stored and read back for every voice.)
        float left = out[2 * f], right = out[2 * f + 1];
        for (int k = 0; k < Voices; ++k) {
            const int i = static_cast<int>(cursor[k]);
            const float t = static_cast<float>(cursor[k] - i);
            const float* s = samples[k];
            const float x = (s[i] + (s[i + 1] - s[i]) * t) * gain[k];
            left += x;
            right += x;
            cursor[k] += step[k];
        }
        out[2 * f] = left;
        out[2 * f + 1] = right;
    }
    for (int k = 0; k < Voices; ++k)
        *runs[k].cursor = cursor[k];
}

// Four voices, their cursors and blends worked out in packs of four lanes (each lane's
// arithmetic is the scalar one's, lane by lane; only the sums into the output stay in turn).
using Doubles4 = double __attribute__((vector_size(4 * sizeof(double))));
using Ints4 = std::int32_t __attribute__((vector_size(4 * sizeof(std::int32_t))));
using Floats4 = float __attribute__((vector_size(4 * sizeof(float))));

template <>
void addRuns<4>(const Run* runs, float* out, std::size_t frames) {
    Doubles4 cursor, step;
    Floats4 gain;
    const float* samples[4];
    for (int k = 0; k < 4; ++k) {
        cursor[k] = *runs[k].cursor;
        step[k] = runs[k].step;
        gain[k] = runs[k].gain;
        samples[k] = runs[k].samples;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        const Ints4 i = __builtin_convertvector(cursor, Ints4);  // toward zero, as a cast
        const Floats4 t =
            __builtin_convertvector(cursor - __builtin_convertvector(i, Doubles4), Floats4);
        const Floats4 a{samples[0][i[0]], samples[1][i[1]], samples[2][i[2]], samples[3][i[3]]};
        const Floats4 b{samples[0][i[0] + 1], samples[1][i[1] + 1], samples[2][i[2] + 1],
                        samples[3][i[3] + 1]};
        const Floats4 x = (a + (b - a) * t) * gain;
        float left = out[2 * f], right = out[2 * f + 1];
        left += x[0];
        right += x[0];
        left += x[1];
        right += x[1];
        left += x[2];
        right += x[2];
        left += x[3];
        right += x[3];
        out[2 * f] = left;
        out[2 * f + 1] = right;
        cursor += step;
    }
    for (int k = 0; k < 4; ++k)
        *runs[k].cursor = cursor[k];
}

void addRuns(const Run* runs, int count, float* out, std::size_t frames) {
    for (; count >= 4; runs += 4, count -= 4)
        addRuns<4>(runs, out, frames);
    switch (count) {
        case 3:
            return addRuns<3>(runs, out, frames);
        case 2:
            return addRuns<2>(runs, out, frames);
        case 1:
            return addRuns<1>(runs, out, frames);
        default:
            return;
    }
}

}  // namespace

void Mixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (listenerPaused_) return;
    const std::size_t frames = out.size() / 2;
    // Mono voices that stay short of their clip's last frame for the whole block are added
    // side by side, the others one at a time, all in their order.
    Run runs[16];
    int pending = 0;
    for (Voice& v : voices_) {
        if (!v.active || v.state.mode == Mode::Paused || v.state.mode == Mode::Stopped) continue;
        const AudioClip& clip = *v.state.clip;
        const double step = static_cast<double>(clip.sampleRate()) / outputRate_;
        // (A step's worth of slack: the cursor's additions round a little.)
        const bool plain =
            clip.channels() == 1 && v.cursor + static_cast<double>(frames + 1) * step <
                                        static_cast<double>(clip.frameCount() - 1);
        if (plain) {
            runs[pending++] = {clip.samples().data(), &v.cursor, step, v.state.volume};
            if (pending < 16) continue;
        }
        addRuns(runs, pending, out.data(), frames);
        pending = 0;
        if (plain) continue;
        if (clip.channels() == 2) {
            addVoice<2>(v, out);
        } else {
            addVoice<1>(v, out);
        }
    }
    addRuns(runs, pending, out.data(), frames);
    for (float& x : out)
        x = std::clamp(x, -1.0f, 1.0f);
}

int Mixer::audibleVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.active && (v.state.mode == Mode::Playing || v.state.mode == Mode::RingingOut);
    }));
}

}  // namespace tw
