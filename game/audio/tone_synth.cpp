/*
 * Renders notes by adding them one after another into a single buffer, each sample being volume
 * times envelope times wave(). Phase and low-pass state start afresh for each note, while one
 * noise generator runs through them all, so reordering notes changes the hiss. Scaling waits until
 * the whole mix is known.
 */
#include "game/audio/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tw::synth {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kEdgeSeconds = 0.004f;  // fade at a note's end, so none stops with a click
constexpr float kPeak = 0.9f;

// Expects phase in 0..1. Only the noise voices advance the generator, and only Rumble uses
// lowpass, which must persist between samples.
float wave(Voice voice, float phase, float& lowpass, std::minstd_rand& noise) {
    switch (voice) {
        case Voice::Sine:
            return std::sin(kTwoPi * phase);
        case Voice::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Voice::Square:
            return phase < 0.5f ? 0.6f : -0.6f;  // squares sound louder than they measure
        case Voice::Noise:
            return static_cast<float>(noise()) / static_cast<float>(noise.max()) * 2.0f - 1.0f;
        case Voice::Rumble: {
            const float white =
                static_cast<float>(noise()) / static_cast<float>(noise.max()) * 2.0f - 1.0f;
            // Moves 5% of the way to each new random value, which smooths out the high
            // frequencies; the factor 3 below makes up for lost level.
            lowpass += 0.05f * (white - lowpass);
            return 3.0f * lowpass;
        }
    }
    return 0.0f;
}

}  // namespace

float pitch(int semitones) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

int frameCount(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate)));
}

std::vector<float> render(std::span<const Note> notes, float seconds, std::uint32_t seed) {
    const int total = frameCount(seconds);
    std::vector<float> out(static_cast<std::size_t>(total), 0.0f);
    std::minstd_rand noise(seed);
    const float dt = 1.0f / kSampleRate;
    for (const Note& n : notes) {
        const int first = std::max(0, static_cast<int>(std::lround(n.startSeconds * kSampleRate)));
        const int length = static_cast<int>(std::lround(n.seconds * kSampleRate));
        const int last = std::min(total, first + length);
        // Also guards the division by n.seconds below, since a note of at least one frame has a
        // length above 0.
        if (length <= 0 || first >= last) continue;
        // The length after any cut, so the closing fade ends where the note really stops.
        const float lengthSeconds = static_cast<float>(last - first) * dt;
        float phase = 0.0f;
        float lowpass = 0.0f;
        for (int s = first; s < last; ++s) {
            const float t = static_cast<float>(s - first) * dt;
            float hz = n.frequencyHz;
            if (n.endFrequencyHz > 0.0f) hz += (n.endFrequencyHz - n.frequencyHz) * t / n.seconds;
            // Summing the phase step by step keeps the wave continuous while the pitch glides.
            phase += hz * dt;
            phase -= std::floor(phase);
            float env = n.attackSeconds > 0.0f ? std::min(1.0f, t / n.attackSeconds) : 1.0f;
            if (t > n.attackSeconds) env *= std::exp(-n.decayPerSecond * (t - n.attackSeconds));
            env *= std::min(1.0f, (lengthSeconds - t) / kEdgeSeconds);
            out[static_cast<std::size_t>(s)] +=
                n.volume * env * wave(n.voice, phase, lowpass, noise);
        }
    }
    float peak = 0.0f;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    if (peak > kPeak) {
        // One factor for the whole buffer keeps the balance between notes: a peak of 1.8 gives
        // 0.5.
        const float k = kPeak / peak;
        for (float& v : out)
            v *= k;
    }
    return out;
}

}  // namespace tw::synth
