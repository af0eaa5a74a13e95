/*
 * Sets the stored volumes, then points the "bgSound" source at the loop tune() picks; without such
 * a source only the volumes change.
 */
#include "game/audio/music_choice.h"

#include "engine/audio/audio_source.h"
#include "game/audio/sound_settings.h"
#include "game/core/game_constants.h"
#include "game/core/scene_helpers.h"

namespace tw {

MusicTune MusicChoice::tune() const {
    if (choice == kStoredLevel) return tuneForLevel(prefs::getInt(keys::kCurrentLevel));
    return MusicTune::Menu;
}

void MusicChoice::start() {
    SoundSettings::apply();
    AudioSource* music = findComponent<AudioSource>("bgSound");
    if (!music) return;
    music->group = AudioGroup::Music;
    music->loop = true;
    auto clip = musicLoop(tune());
    // Compares clip pointers, which works because musicLoop() returns the same shared clip for a
    // tune each time.
    if (music->clip() != clip) music->setClip(std::move(clip));
    if (!music->isPlaying()) music->play();
}

}  // namespace tw
