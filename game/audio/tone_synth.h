// A tiny synthesiser for the game's music and sound effects: notes of a few simple voices,
// each with a click-free envelope, mixed into one mono buffer. The clips are made in code
// when first asked for, so the game ships without sound files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tw::synth {

enum class Voice : std::uint8_t {
    Sine = 0,      // soft: bass, bells
    Triangle = 1,  // round: flutes, melodies
    Square = 2,    // bright: chiptune leads, buttons
    Noise = 3,     // hiss: shots, splashes, drums
    Rumble = 4,    // low-passed noise: explosions, the kick of a drum
};

struct Note {
    float startSeconds = 0.0f;
    float seconds = 0.25f;  // length, the release included
    float frequencyHz = 440.0f;
    float endFrequencyHz = 0.0f;  // > 0: the pitch glides to this by the note's end
    float volume = 0.5f;          // 0..1 at the envelope's top
    Voice voice = Voice::Triangle;
    float attackSeconds = 0.005f;
    float decayPerSecond = 4.0f;  // exponential fade after the attack; 0 holds the level
};

inline constexpr int kSampleRate = 22050;

// Frames in `seconds` at kSampleRate, as render() makes them (none for a negative length).
int frameCount(float seconds);

// Mixes the notes into `seconds` of mono samples at kSampleRate; a note running past the end
// is cut there (with a short fade). Every note ends on silence, so the buffer loops without a
// click when its notes end in time. The mix is scaled down if it would clip.
std::vector<float> render(std::span<const Note> notes, float seconds, std::uint32_t seed = 1);

// Frequency in Hz of a note `semitones` above (or below) A4 = 440 Hz.
float pitch(int semitones);

}  // namespace tw::synth
