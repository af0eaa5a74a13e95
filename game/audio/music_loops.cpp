/*
 * Holds the tunes as tables of semitones and turns them into synthesiser notes. musicLoop() looks
 * in a static table and on a miss calls make(), which reads the tune through defOf(), lays melody,
 * bass and drums on one time line and defers the rendering to a closure that owns the notes. The
 * bass line sets the length of the loop, so each melody has to fit the same number of beats.
 */
#include "game/audio/music_loops.h"

#include <array>
#include <vector>

#include "game/audio/tone_synth.h"

namespace tw {

namespace {

using synth::Note;
using synth::pitch;
using synth::Voice;

// Lies far outside the semitones used in the tables (-33 to 17), so it cannot be taken for a note.
constexpr int kRest = 99;

// The melody needs two entries for each bass entry, here 32 against 16. A longer melody would be
// cut where the bass ends, and a shorter one would leave the lead silent there.
struct TuneDef {
    float beatsPerMinute;
    std::vector<int> melody;  // semitones from A4, one an eighth note; kRest is silence
    std::vector<int> bass;    // semitones from A4, one a beat
    Voice lead;
    bool drums;
};

TuneDef defOf(MusicTune tune) {
    switch (tune) {
        case MusicTune::OnFoot:  // a brisk march in G
            return {
                120.0f,
                {-2, 2, 5, 2,  10, kRest, 5,  2, 0, 3, 7, 3, 9,  7,     5,  3,
                 -2, 2, 5, 10, 14, 12,    10, 5, 7, 5, 3, 0, -2, kRest, -2, kRest},
                {-26, -19, -26, -19, -24, -17, -24, -17, -26, -19, -26, -19, -21, -14, -26, -26},
                Voice::Square,
                true};
        case MusicTune::Boat:  // a bouncing sea shanty in D
            return {
                132.0f,
                {5, 9, 12, 9, 5,  9,  12, 17, 16, 12, 9, 12, 16, 12,    9, 4,
                 5, 9, 12, 9, 14, 12, 9,  5,  4,  7,  9, 7,  5,  kRest, 5, kRest},
                {-31, -24, -19, -24, -31, -24, -19, -24, -26, -19, -14, -19, -28, -21, -31, -31},
                Voice::Triangle,
                true};
        case MusicTune::Gunner:  // a driving minor riff in E
            return {
                140.0f,
                {7, 7, 10, 7, 12, 10, 7, 5, 7, 7, 10, 12, 15, 12, 10, 12,
                 7, 7, 10, 7, 12, 10, 7, 5, 3, 5, 7,  5,  3,  2,  7,  kRest},
                {-29, -29, -17, -29, -26, -26, -14, -26, -28, -28, -16, -28, -29, -17, -29, -29},
                Voice::Square,
                true};
        // Leaves the switch for the return below, which also serves a value that is no enumerator.
        case MusicTune::Menu:
            break;
    }
    // The menus: a light, friendly tune in C.
    return {108.0f,
            {3, 7, 10, 15, 14, 10, 7,  10, 8,  12, 15, 12, 10, 7,     3, kRest,
             3, 7, 10, 15, 17, 15, 14, 10, 12, 10, 8,  7,  3,  kRest, 3, kRest},
            {-33, -21, -28, -21, -25, -13, -28, -21, -26, -14, -21, -14, -28, -21, -33, -33},
            Voice::Triangle,
            false};
}

std::shared_ptr<const AudioClip> make(MusicTune tune) {
    const TuneDef def = defOf(tune);
    // Seconds per beat: 120 beats a minute give 0.5 s, so an eighth note lasts 0.25 s.
    const float beat = 60.0f / def.beatsPerMinute;
    const float eighth = 0.5f * beat;
    std::vector<Note> notes;
    for (std::size_t i = 0; i < def.melody.size(); ++i) {
        // A rest adds no note, but its index still counts, so the notes after it keep their place
        // in time.
        if (def.melody[i] == kRest) continue;
        // Sounding for 95% of the slot leaves a small gap, so that equal notes in a row, such as
        // the 7, 7 that opens the Gunner tune, are heard as two.
        notes.push_back({eighth * static_cast<float>(i), 0.95f * eighth, pitch(def.melody[i]), 0.0f,
                         0.28f, def.lead, 0.006f, 3.0f});
    }
    for (std::size_t i = 0; i < def.bass.size(); ++i) {
        notes.push_back({beat * static_cast<float>(i), 0.9f * beat, pitch(def.bass[i]), 0.0f, 0.4f,
                         Voice::Sine, 0.01f, 1.5f});
        if (!def.drums) continue;
        // A kick on each beat, a hiss of hi-hat between.
        notes.push_back({beat * static_cast<float>(i), 0.12f, 110.0f, 45.0f, 0.45f, Voice::Sine,
                         0.002f, 25.0f});
        // Half a beat after the kick. The last one still ends inside the loop: at 120 beats a
        // minute it starts at 7.75 s and stops at 7.8 s, before the end at 8 s.
        notes.push_back({beat * (static_cast<float>(i) + 0.5f), 0.05f, 0.0f, 0.0f, 0.08f,
                         Voice::Noise, 0.001f, 60.0f});
    }
    // Measured in whole beats and not from the end of the last note, which stops a little early;
    // otherwise the repeat would come in ahead of the beat. Sixteen beats at 120 a minute make 8
    // s.
    const float length = beat * static_cast<float>(def.bass.size());
    // Rendered when first played: the headless game never plays it aloud.
    const std::uint32_t seed = 100u + static_cast<std::uint32_t>(tune);
    // The frame count comes from the same function and length that render() uses, so the size
    // announced here matches the samples made later.
    return AudioClip::later(
        synth::frameCount(length),
        [notes = std::move(notes), length, seed] { return synth::render(notes, length, seed); }, 1,
        synth::kSampleRate);
}

}  // namespace

std::shared_ptr<const AudioClip> musicLoop(MusicTune tune) {
    int index = static_cast<int>(tune);
    // Checked before the table is indexed; 0 is the menu tune.
    if (index < 0 || index >= kMusicTuneCount) index = 0;
    static std::array<std::shared_ptr<const AudioClip>, kMusicTuneCount> made;
    auto& clip = made[static_cast<std::size_t>(index)];
    if (!clip) clip = make(static_cast<MusicTune>(index));
    return clip;
}

MusicTune tuneForLevel(int level) {
    switch (level) {
        case 2:
        case 5:
        case 8:
            return MusicTune::Boat;
        case 3:
        case 6:
            return MusicTune::Gunner;
        default:
            return MusicTune::OnFoot;
    }
}

}  // namespace tw
