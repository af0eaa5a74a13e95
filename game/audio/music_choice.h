// MusicChoice: picks the music of its scene. In its first frame it gives the run's music
// source (the audio source on "bgSound", see BackgroundMusic) this scene's loop — the menus'
// tune, or in the mission the tune of the stored level's control mode — marks it as music and
// applies the stored sound settings. Moving between menus keeps the tune playing where it is,
// since the source's clip does not change.
#pragma once

#include "engine/core/component.h"
#include "game/audio/music_loops.h"

namespace tw {

class MusicChoice : public Behaviour {
public:
    enum Choice : int { kMenus = 0, kStoredLevel = 1 };
    int choice = kMenus;

    // The tune the scene plays.
    MusicTune tune() const;

    void start() override;
};

}  // namespace tw
