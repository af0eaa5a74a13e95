/*
 * Describes each effect as a short list of synthesiser notes and wraps that list in a clip whose
 * samples are rendered later. gameSound() turns the enum into an index into a static table and, on
 * a miss, takes the notes from notesOf() and their end time from lengthOf(), then hands both to
 * AudioClip::later in a closure around synth::render(). The table keeps its clips until the
 * program ends, so callers share one clip per sound. It has no lock, so calls must not overlap on
 * different threads.
 */
#include "game/audio/game_sounds.h"

#include <array>
#include <vector>

#include "game/audio/tone_synth.h"

namespace tw {

namespace {

using synth::Note;
using synth::pitch;
using synth::Voice;

// The braces fill Note in field order: start, length, frequency, end frequency, volume, voice,
// attack, decay. An end frequency of 0 means a steady pitch, and the noise voices ignore both
// frequencies.
std::vector<Note> notesOf(GameSound sound) {
    switch (sound) {
        case GameSound::Button:  // two quick rising blips: "pip-pip"
            return {{0.0f, 0.05f, pitch(12), 0.0f, 0.35f, Voice::Square, 0.002f, 20.0f},
                    {0.05f, 0.07f, pitch(19), 0.0f, 0.35f, Voice::Square, 0.002f, 20.0f}};
        case GameSound::Shot:  // a crack of hiss over a falling thump
            return {{0.0f, 0.18f, 0.0f, 0.0f, 0.9f, Voice::Noise, 0.001f, 28.0f},
                    {0.0f, 0.15f, 180.0f, 60.0f, 0.6f, Voice::Sine, 0.001f, 18.0f}};
        case GameSound::Hit:  // a short wooden knock
            return {{0.0f, 0.12f, 330.0f, 200.0f, 0.8f, Voice::Triangle, 0.001f, 30.0f},
                    {0.0f, 0.04f, 0.0f, 0.0f, 0.3f, Voice::Noise, 0.001f, 60.0f}};
        case GameSound::Explosion:  // a long low boom
            return {{0.0f, 1.4f, 0.0f, 0.0f, 1.0f, Voice::Rumble, 0.005f, 2.5f},
                    {0.0f, 0.9f, 90.0f, 35.0f, 0.7f, Voice::Sine, 0.005f, 3.0f}};
        case GameSound::Splash:  // hiss that swells a moment, then washes away
            return {{0.0f, 0.7f, 0.0f, 0.0f, 0.5f, Voice::Noise, 0.08f, 5.0f},
                    {0.0f, 0.25f, 600.0f, 250.0f, 0.25f, Voice::Sine, 0.01f, 8.0f}};
        case GameSound::Checkpoint:  // a bright two-note bell
            return {{0.0f, 0.7f, pitch(15), 0.0f, 0.5f, Voice::Sine, 0.002f, 4.0f},
                    {0.12f, 0.8f, pitch(22), 0.0f, 0.45f, Voice::Sine, 0.002f, 3.5f}};
        case GameSound::Hurt:  // a soft low "bonk" that sags: hurt, not frightening
            return {{0.0f, 0.28f, 260.0f, 130.0f, 0.75f, Voice::Triangle, 0.003f, 9.0f},
                    {0.0f, 0.06f, 0.0f, 0.0f, 0.25f, Voice::Noise, 0.001f, 40.0f}};
        case GameSound::Fanfare: {  // ta-ta-ta-taaa up a major chord
            std::vector<Note> notes;
            const std::array<int, 4> steps{3, 7, 10, 15};
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // Starts are 0.16 s apart and the short notes last 0.15 s, which leaves a 0.01 s
                // gap between them. The last note starts at 0.48 s and holds 0.9 s, so the fanfare
                // ends at 1.38 s.
                const float start = 0.16f * static_cast<float>(i);
                const float length = i + 1 == steps.size() ? 0.9f : 0.15f;
                notes.push_back({start, length, pitch(steps[i]), 0.0f, 0.45f, Voice::Square, 0.005f,
                                 i + 1 == steps.size() ? 1.5f : 3.0f});
                // Twelve semitones down halves the frequency, so this voice doubles the tune an
                // octave lower.
                notes.push_back({start, length, pitch(steps[i] - 12), 0.0f, 0.3f, Voice::Triangle,
                                 0.005f, 2.0f});
            }
            return notes;
        }
    }
    // Reached only for a value that is no enumerator. The Button case returns directly, so this
    // call goes one level deep.
    return notesOf(GameSound::Button);
}

float lengthOf(const std::vector<Note>& notes) {
    float end = 0.0f;
    for (const Note& n : notes)
        end = std::max(end, n.startSeconds + n.seconds);
    return end;
}

}  // namespace

std::shared_ptr<const AudioClip> gameSound(GameSound sound) {
    int index = static_cast<int>(sound);
    if (index < 0 || index >= kGameSoundCount) index = 0;
    static std::array<std::shared_ptr<const AudioClip>, kGameSoundCount> made;
    // A reference, so that the assignment below fills the table itself.
    auto& clip = made[static_cast<std::size_t>(index)];
    if (!clip) {
        // Rendered when first played, as the music is.
        auto notes = notesOf(static_cast<GameSound>(index));
        const float length = lengthOf(notes);
        // A fixed seed for each sound makes its hiss the same in every run.
        const auto seed = static_cast<std::uint32_t>(index) + 1;
        clip = AudioClip::later(
            synth::frameCount(length),
            [notes = std::move(notes), length, seed] { return synth::render(notes, length, seed); },
            1, synth::kSampleRate);
    }
    return clip;
}

}  // namespace tw
