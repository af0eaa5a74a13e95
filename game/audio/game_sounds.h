// The game's sound effects, each made in code once per run and shared: a button's blip, a
// shot's crack, a hit's knock, an explosion's boom, a splash, a checkpoint's chime, the win
// fanfare and a hurt player's soft "bonk". They sound different from one another on purpose,
// so a child can tell what happened without looking.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace tw {

enum class GameSound : int {
    Button = 0,
    Shot = 1,
    Hit = 2,
    Explosion = 3,
    Splash = 4,
    Checkpoint = 5,
    Fanfare = 6,
    Hurt = 7,
};
inline constexpr int kGameSoundCount = 8;

// The clip of the sound; the same clip each call. An unknown value gives the button's.
std::shared_ptr<const AudioClip> gameSound(GameSound sound);

}  // namespace tw
