/*
 * Builds clips either from finished samples or from a stored function that runs at the first read.
 * The generators settle the frame count and the volume right away, copy them into a lambda and
 * hand that to later(). Reading through samples(), sample() or peak() then leads to makeOnce(),
 * which runs the lambda and stores its result. The length comes from frames_, so asking for it
 * never triggers that work.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/base/assert.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

// At 44100 Hz this is 220.5 frames, which the cast in applyEdgeFades cuts to 220.
constexpr float kFadeSeconds = 0.005f;

// The finite test comes first because std::clamp would pass a NaN through; infinity gives 0 here,
// not 1.
float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Frames for a requested length; bad lengths warn and give 0, long ones are cut.
int frameCountFor(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log::warn(std::string("audio: ") + what + " of length " + std::to_string(seconds) +
                  " s makes an empty clip");
        return 0;
    }
    if (seconds > AudioClip::kMaxGeneratedSeconds) {
        log::warn(std::string("audio: ") + what + " cut to " +
                  std::to_string(AudioClip::kMaxGeneratedSeconds) + " s");
        seconds = AudioClip::kMaxGeneratedSeconds;
    }
    // Rounds to the nearest frame, so a tiny positive length can still give 0 frames. The cap
    // keeps the result within int: 600 s is 26,460,000 frames.
    return static_cast<int>(std::lround(seconds * AudioClip::kDefaultSampleRate));
}

// Linear fade in and out over kFadeSeconds (or half the clip when it is shorter).
void applyEdgeFades(std::vector<float>& s) {
    const int n = static_cast<int>(s.size());
    // Half the clip at most, so the two ramps never overlap: 100 samples fade over 50 at each end.
    // With 0 or 1 samples the fade is 0 and the loop, with its division, is skipped.
    const int fade =
        std::min(n / 2, static_cast<int>(kFadeSeconds * AudioClip::kDefaultSampleRate));
    for (int i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[n - 1 - i] *= g;
    }
}

// Sine whose frequency moves linearly from f0 to f1 over the clip.
std::vector<float> glide(float f0, float f1, int frames, float volume) {
    std::vector<float> s(frames);
    const double rate = AudioClip::kDefaultSampleRate;
    // Summing the phase step by step keeps the wave continuous while the frequency changes.
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        s[i] = volume * static_cast<float>(std::sin(phase));
        // Runs from 0 at the first frame to 1 at the last; a single frame would otherwise divide 0
        // by 0.
        const double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
        phase += 2.0 * std::numbers::pi * (f0 + (f1 - f0) * t) / rate;
        // A whole turn less leaves the sine unchanged and keeps the phase small, where a double is
        // most precise.
        if (phase > 2.0 * std::numbers::pi) phase -= 2.0 * std::numbers::pi;
    }
    applyEdgeFades(s);
    return s;
}

bool validFrequency(float hz) {
    if (std::isfinite(hz) && hz > 0.0f) return true;
    log::warn("audio: frequency " + std::to_string(hz) + " Hz makes a silent clip");
    return false;
}

}  // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), frames_(0), channels_(channels), sampleRate_(sampleRate) {
    TW_ASSERT(channels == 1 || channels == 2, "an audio clip is mono or stereo");
    TW_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
    TW_ASSERT(samples_.size() % static_cast<std::size_t>(channels) == 0,
              "an audio clip holds whole frames");
    // Counted from samples_, since the parameter has been moved from, and only after the channel
    // count is checked.
    frames_ = static_cast<int>(samples_.size()) / channels_;
}

AudioClip::AudioClip(int frames, std::function<std::vector<float>()> make, int channels,
                     int sampleRate)
    : frames_(frames),
      channels_(channels),
      sampleRate_(sampleRate),
      later_(true),
      make_(std::move(make)) {
    TW_ASSERT(channels == 1 || channels == 2, "an audio clip is mono or stereo");
    TW_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
    TW_ASSERT(frames >= 0, "an audio clip cannot have fewer than no frames");
    TW_ASSERT(static_cast<bool>(make_), "a clip made for later needs something to make it");
}

std::shared_ptr<const AudioClip> AudioClip::later(int frames,
                                                  std::function<std::vector<float>()> make,
                                                  int channels, int sampleRate) {
    // std::make_shared could not reach the private constructor.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(frames, std::move(make), channels, sampleRate));
}

void AudioClip::makeOnce() const {
    // Other readers wait here until the samples are complete. If make_ throws, the flag stays
    // unset and the next read tries again.
    std::call_once(made_, [this] {
        samples_ = make_();
        // Frees whatever the function captured, which the clip would otherwise hold for its whole
        // life.
        make_ = nullptr;
        TW_ASSERT(samples_.size() ==
                      static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_),
                  "a clip made for later got another number of samples than it was made for");
    });
}

// The generators check their requests (and warn) at once; the samples wait to be read.

std::shared_ptr<const AudioClip> AudioClip::tone(float frequencyHz, float seconds, float volume) {
    const int frames = frameCountFor(seconds, "tone");
    if (!validFrequency(frequencyHz)) volume = 0.0f;
    const float v = clampVolume(volume);
    // With both ends equal the glide stays at one pitch.
    return later(frames, [=] { return glide(frequencyHz, frequencyHz, frames, v); });
}

std::shared_ptr<const AudioClip> AudioClip::sweep(float startHz, float endHz, float seconds,
                                                  float volume) {
    const int frames = frameCountFor(seconds, "sweep");
    if (!validFrequency(startHz) || !validFrequency(endHz)) volume = 0.0f;
    const float v = clampVolume(volume);
    return later(frames, [=] { return glide(startHz, endHz, frames, v); });
}

std::shared_ptr<const AudioClip> AudioClip::noiseBurst(float seconds, float volume,
                                                       std::uint32_t seed) {
    const int frames = frameCountFor(seconds, "noise burst");
    const float v = clampVolume(volume);
    return later(frames, [=] {
        std::vector<float> s(frames);
        // Seeds 0 and 1 therefore give the same noise.
        std::uint32_t x = seed != 0 ? seed : 1u;  // xorshift32 never leaves 0
        // Falls to e^-5 (under 1%) by the end, so the burst fades out on its own.
        const float decay = frames > 0 ? 5.0f / static_cast<float>(frames) : 0.0f;
        for (int i = 0; i < frames; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // From seed 1 the first x is 270369, which gives about -0.99987.
            const float white = static_cast<float>(x) / 2147483648.0f - 1.0f;  // [-1, 1)
            // Halfway through, the factor is about e^-2.5, or 0.08.
            s[i] = v * white * std::exp(-decay * static_cast<float>(i));
        }
        return s;
    });
}

std::shared_ptr<const AudioClip> AudioClip::silence(float seconds) {
    const int frames = frameCountFor(seconds, "silence");
    return later(frames, [frames] { return std::vector<float>(static_cast<std::size_t>(frames)); });
}

float AudioClip::sample(int frame, int channel) const {
    TW_ASSERT(frame >= 0 && frame < frameCount(), "audio clip frame out of range");
    TW_ASSERT(channel >= 0 && channel < channels_, "audio clip channel out of range");
    // Frame 3, channel 1 of a stereo clip is at index 3 * 2 + 1 = 7.
    return samples()[static_cast<std::size_t>(frame) * channels_ + channel];
}

float AudioClip::peak() const {
    float p = 0.0f;
    // Scans the whole clip on each call, as the result is not kept.
    for (float s : samples())
        p = std::max(p, std::abs(s));
    return p;
}

}  // namespace tw
