/*
 * Keeps loudness as whole percents and the mute as 0 or 1 in prefs, and passes the result to the
 * AudioSystem as group volumes. The setters store first and then call apply(), which reads
 * everything back, so the player hears the rounded value that was kept. Mute is a factor of 0 that
 * leaves the percents alone, so unmuting restores the earlier loudness.
 */
#include "game/audio/sound_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "game/core/game_constants.h"

namespace tw {

namespace {

float storedPercent(const char* key) {
    // Tells a setting never made, which means full loudness, from a stored 0, which means silence.
    if (!prefs::hasKey(key)) return 1.0f;
    return static_cast<float>(std::clamp(prefs::getInt(key), 0, 100)) / 100.0f;
}

float clampVolume(float volume) {
    // NaN would pass through std::clamp unchanged, so it and the infinities become 0 first.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void storePercent(const char* key, float volume) {
    // Rounds to the nearest percent: 0.456 is stored as 46 and reads back as 0.46.
    prefs::setInt(key, static_cast<int>(std::lround(clampVolume(volume) * 100.0f)));
}

}  // namespace

float SoundSettings::musicVolume() {
    return storedPercent(keys::kMusicVolume);
}

float SoundSettings::effectsVolume() {
    return storedPercent(keys::kSoundVolume);
}

bool SoundSettings::muted() {
    return prefs::getInt(keys::kMuted) == 1;
}

void SoundSettings::setMusicVolume(float volume) {
    storePercent(keys::kMusicVolume, volume);
    apply();
}

void SoundSettings::setEffectsVolume(float volume) {
    storePercent(keys::kSoundVolume, volume);
    apply();
}

void SoundSettings::setMuted(bool on) {
    prefs::setInt(keys::kMuted, on ? 1 : 0);
    apply();
}

float SoundSettings::volume(SoundChannel channel) {
    return channel == SoundChannel::Music ? musicVolume() : effectsVolume();
}

void SoundSettings::setVolume(SoundChannel channel, float volume) {
    if (channel == SoundChannel::Music) {
        setMusicVolume(volume);
    } else {
        setEffectsVolume(volume);
    }
}

void SoundSettings::preview(SoundChannel channel, float volume) {
    const float on = muted() ? 0.0f : 1.0f;
    runtime().system<AudioSystem>().setGroupVolume(
        channel == SoundChannel::Music ? AudioGroup::Music : AudioGroup::Effects,
        on * clampVolume(volume));
}

void SoundSettings::apply() {
    const float on = muted() ? 0.0f : 1.0f;
    auto& sound = runtime().system<AudioSystem>();
    sound.setGroupVolume(AudioGroup::Music, on * musicVolume());
    sound.setGroupVolume(AudioGroup::Effects, on * effectsVolume());
}

}  // namespace tw
