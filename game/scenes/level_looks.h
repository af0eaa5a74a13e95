// The place and light of each mission: its time of day and weather (the sky, sun and haze the
// world is drawn under), the state of its sea (wave height and speed, the water's colour), and
// rain where it rains. Internal to game/scenes.
#pragma once

#include "engine/core/color.h"
#include "engine/render/sky_light.h"

namespace tw {
class GameObject;
namespace scenes {

struct MissionParts;

struct LevelLook {
    const char* name = "noon";  // what a person would call it: "sunrise", "storm", ...
    SkyLight sky;
    float waveHeight = 1.0f;  // multiples of the wavy sea's built waves
    float waveSpeed = 1.0f;
    Color sea{0.1f, 0.3f, 0.55f, 1.0f};
    bool rain = false;
};

// The look of `level` (1..8); a clear noon for any other number.
const LevelLook& levelLook(int level);

// Gives the level root of `level` its look: a Sky, the sea's state, and rain where it rains,
// all shown while the root is active (the level being played).
void dressLevelLook(MissionParts& parts, GameObject& root, int level);

}  // namespace scenes
}  // namespace tw
