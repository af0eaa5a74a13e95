// Ready-made decorations for the scene builders, so that dressing a screen takes a line:
//
//   addMenuBackdrop(scene);                           // sky, clouds, waves and gulls behind
//   addMuteButton(*menuCanvas, {560.0f, 300.0f});      // the speaker in a corner
//   addVolumeSlider(*box, "musicSlider", SoundChannel::Music, {80.0f, 80.0f});
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/audio/sound_settings.h"

namespace tw {

struct MenuBackdropDef {
    int sortOrder = -100;      // of the backdrop's own canvas: below the menu's
    int gulls = 20;            // 0: none
    float cloudSpeed = 12.0f;  // reference pixels a second; the near layers move faster
    float farWaveSpeed = 28.0f;
    float nearWaveSpeed = 64.0f;
};

// A canvas of its own, drawn under the menus: a sky, a layer of clouds, two layers of waves
// scrolling at their speeds (the nearer, the faster) and a flock of gulls in the sky. Nothing
// on it takes presses. Returns the canvas object ("menuBackdrop").
GameObject& addMenuBackdrop(Scene& scene, const MenuBackdropDef& def = {});

// The mute button ("muteBtn") under `parent` at `anchoredPosition` (reference pixels from the
// parent's centre): a sprite-only button with the speaker picture that switches all sound off
// and on and remembers it.
GameObject& addMuteButton(GameObject& parent, Vec2 anchoredPosition, Vec2 size = {88.0f, 88.0f});

// A volume slider named `name` for `channel` under `parent`, centred at `anchoredPosition`:
// a track of `size` reference pixels (tall enough for a child's finger) that takes presses, a
// thin bar across it filled up to the value and a round knob as tall as the track.
GameObject& addVolumeSlider(GameObject& parent, const std::string& name, SoundChannel channel,
                            Vec2 anchoredPosition, Vec2 size = {560.0f, 80.0f});

}  // namespace tw
