// AudioClip: a sound as float samples (mono or stereo, interleaved) at a fixed rate. Clips are
// immutable once made and shared between sources through std::shared_ptr<const AudioClip>.
// The generators make the game's sounds in code, so it ships without sound files. A generated
// clip knows its length at once but makes its samples only when they are first read: a run
// whose sound is silent (headless, where no back end mixes) never pays for them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace tw {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;
    // Longest clip a generator makes; longer requests are cut (with a warning).
    static constexpr float kMaxGeneratedSeconds = 600.0f;

    // Takes interleaved samples in [-1, 1]. Asserts that `channels` is 1 or 2, `sampleRate` is
    // positive and the sample count is a whole number of frames.
    AudioClip(std::vector<float> samples, int channels = 1, int sampleRate = kDefaultSampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip of `frames` frames whose samples `make` gives when they are first read
    // (samples(), sample(), peak()), once, on whichever thread reads first; `make` is then
    // released. Asserts as the constructor does, and when `make` gives another number of
    // samples than frames × channels.
    static std::shared_ptr<const AudioClip> later(int frames,
                                                  std::function<std::vector<float>()> make,
                                                  int channels = 1,
                                                  int sampleRate = kDefaultSampleRate);

    // --- Generators (mono, kDefaultSampleRate). Bad lengths (negative, not finite) warn and
    // give an empty clip; volumes are clamped to [0, 1].
    // A sine tone with 5 ms fades at both ends so it starts and stops without a click.
    static std::shared_ptr<const AudioClip> tone(float frequencyHz, float seconds,
                                                 float volume = 1.0f);
    // A sine whose frequency glides linearly from `startHz` to `endHz` (a chirp), faded like
    // tone().
    static std::shared_ptr<const AudioClip> sweep(float startHz, float endHz, float seconds,
                                                  float volume = 1.0f);
    // White noise that starts at `volume` and dies away exponentially (shots, splashes). The
    // same seed gives the same samples; the game's random generator is left untouched.
    static std::shared_ptr<const AudioClip> noiseBurst(float seconds, float volume = 1.0f,
                                                       std::uint32_t seed = 1);
    static std::shared_ptr<const AudioClip> silence(float seconds);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int frameCount() const { return frames_; }
    float lengthSeconds() const { return static_cast<float>(frameCount()) / sampleRate_; }
    // Interleaved samples, frameCount() × channels() of them; a clip made for later makes
    // them now if it has not yet.
    std::span<const float> samples() const {
        if (later_) makeOnce();
        return samples_;
    }
    // One sample; asserts that frame and channel are in range.
    float sample(int frame, int channel) const;
    // Largest absolute sample value; 0 for silence.
    float peak() const;

private:
    AudioClip(int frames, std::function<std::vector<float>()> make, int channels, int sampleRate);
    void makeOnce() const;

    mutable std::vector<float> samples_;
    int frames_;
    int channels_;
    int sampleRate_;
    // A clip made for later: the flag lets one thread run make_ and every reader see the
    // samples it made.
    bool later_ = false;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
};

}  // namespace tw
