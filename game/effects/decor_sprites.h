// Pictures for the decorations, drawn in code once per run (so the game ships without image
// files for them): the menus' sky, clouds and waves, a gull, the mute button's speaker, the
// gunner's crosshair and two weapon icons (a machine gun, a rocket). Each is small; the
// interface stretches it over its element.
#pragma once

#include "engine/ui/sprite.h"

namespace tw {

enum class DecorSprite : int {
    Sky = 0,     // a gradient from deep blue above to pale at the horizon
    Clouds = 1,  // soft white clouds on clear, tiling sideways
    Waves = 2,   // a band of blue wave crests on clear, tiling sideways
    Gull = 3,    // a white gull in flight, seen from the side, facing right
    SoundOn = 4,
    SoundOff = 5,        // the speaker crossed out
    Crosshair = 6,       // a white ring open at four points round a centre dot, clear elsewhere
    Knob = 7,            // a round yellow slider knob with a dark rim, clear outside
    Star = 8,            // a five-pointed gold star with a dark rim, point up, clear outside
    MachineGunIcon = 9,  // a white machine gun with its ammunition belt on a round blue tile
    RocketIcon = 10,     // a white rocket with an orange flame on a round blue tile
};
inline constexpr int kDecorSpriteCount = 11;

// The picture; the same one each call. An unknown value gives the sky.
ui::SpriteRef decorSprite(DecorSprite which);

}  // namespace tw
