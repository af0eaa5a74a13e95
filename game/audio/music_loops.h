// The game's music: a short looping tune for the menus and one for each control mode (the
// gunner on foot, the boat driver, the machine gunner on the moving boat), made in code once
// per run, when first played. Each loop is a whole number of bars whose notes all end inside it, so
// it repeats without a seam.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace tw {

enum class MusicTune : int { Menu = 0, OnFoot = 1, Boat = 2, Gunner = 3 };
inline constexpr int kMusicTuneCount = 4;

// The loop of the tune; the same clip each call. An unknown value gives the menu's.
std::shared_ptr<const AudioClip> musicLoop(MusicTune tune);

// The tune of a mission level's control mode: on foot for levels 1, 4 and 7, the boat for
// 2, 5 and 8, the machine gunner for 3 and 6. A level outside 1..8 plays as level 1 does.
MusicTune tuneForLevel(int level);

}  // namespace tw
