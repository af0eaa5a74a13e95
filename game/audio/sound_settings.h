// The player's sound settings, kept in the settings store: the music's and the sound effects'
// loudness (percent, 100 when never set) and the mute switch of the main menu. apply() hands
// them to the run's sound, where they scale every music source and every other source; a
// stored value outside 0..100 reads as the nearest end of that range.
#pragma once

namespace tw {

// The two loudness settings a player can set.
enum class SoundChannel { Music, Effects };

class SoundSettings {
public:
    SoundSettings() = delete;

    // Loudness factors 0..1 as stored (not counting the mute).
    static float musicVolume();
    static float effectsVolume();
    static bool muted();

    // Each stores its value (volumes clamped to 0..1, kept in whole percent) and applies.
    static void setMusicVolume(float volume);
    static void setEffectsVolume(float volume);
    static void setMuted(bool muted);

    // The same by channel: the stored loudness 0..1, and storing (and applying) a new one.
    static float volume(SoundChannel channel);
    static void setVolume(SoundChannel channel, float volume);
    // Applies `volume` (clamped to 0..1; the mute still counts) to the channel's sources at
    // once without storing it, for a slider in motion.
    static void preview(SoundChannel channel, float volume);

    // Sets the run's music and effect group volumes from the stored settings.
    static void apply();
};

}  // namespace tw
