#include "game/scenes/level_looks.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/sky.h"
#include "game/core/level_table.h"
#include "game/effects/rainfall.h"
#include "game/mission/game_controler.h"
#include "game/scenes/mission_parts.h"
#include "game/sea/sea_state.h"
#include "game/sea/sea_surface.h"

namespace tw::scenes {

namespace {

// Level 1: dawn on the battleship's stern, the sun just up off the port side, the sea still.
LevelLook sunrise() {
    LevelLook l;
    l.name = "sunrise";
    l.sky.sunDirection = {-0.75f, 0.24f, 0.45f};
    l.sky.sunColor = {1.0f, 0.8f, 0.6f};
    l.sky.skyAmbient = {0.56f, 0.54f, 0.64f};
    l.sky.groundAmbient = {0.36f, 0.3f, 0.3f};
    l.sky.zenithColor = {0.36f, 0.5f, 0.82f};
    l.sky.horizonColor = {1.0f, 0.8f, 0.68f};
    l.sky.belowHorizonColor = {0.22f, 0.36f, 0.52f};
    l.sky.fogStart = 90.0f;
    l.sky.fogEnd = 460.0f;
    l.sky.cloudCover = 0.3f;
    l.sky.cloudColor = {1.0f, 0.86f, 0.82f};
    l.sky.cloudShadeColor = {0.78f, 0.62f, 0.68f};
    l.sky.cloudSpeed = 3.0f;
    l.sea = {0.12f, 0.3f, 0.52f, 1.0f};
    return l;
}

// Level 2: noon among the islands, a deep blue sky with a few fair-weather clouds, a calm sea.
LevelLook noon() {
    LevelLook l;
    l.name = "noon";
    l.sky.sunDirection = {0.3f, 0.9f, -0.3f};
    l.sky.sunColor = {1.0f, 0.97f, 0.9f};
    l.sky.zenithColor = {0.14f, 0.44f, 0.95f};
    l.sky.horizonColor = {0.7f, 0.86f, 1.0f};
    l.sky.cloudCover = 0.25f;
    l.waveHeight = 0.75f;
    l.sea = {0.04f, 0.36f, 0.6f, 1.0f};
    return l;
}

// Level 3: a hazy afternoon round the carrier, a long swell, the distance pale.
LevelLook hazyAfternoon() {
    LevelLook l;
    l.name = "hazy afternoon";
    l.sky.sunDirection = {0.6f, 0.55f, -0.55f};
    l.sky.sunColor = {1.0f, 0.92f, 0.78f};
    l.sky.skyAmbient = {0.56f, 0.6f, 0.68f};
    l.sky.zenithColor = {0.4f, 0.58f, 0.86f};
    l.sky.horizonColor = {0.86f, 0.88f, 0.88f};
    l.sky.belowHorizonColor = {0.3f, 0.45f, 0.58f};
    l.sky.fogStart = 60.0f;
    l.sky.fogEnd = 360.0f;
    l.sky.cloudCover = 0.4f;
    l.sky.cloudColor = {0.98f, 0.96f, 0.92f};
    l.sky.cloudShadeColor = {0.78f, 0.78f, 0.8f};
    l.waveHeight = 0.8f;
    l.waveSpeed = 0.8f;
    l.sea = {0.14f, 0.34f, 0.5f, 1.0f};
    return l;
}

// Level 4: a bright, breezy morning over the board course, big white clouds sailing by.
LevelLook breezyMorning() {
    LevelLook l;
    l.name = "breezy morning";
    l.sky.sunDirection = {-0.45f, 0.65f, 0.6f};
    l.sky.sunColor = {1.0f, 0.96f, 0.88f};
    l.sky.zenithColor = {0.24f, 0.56f, 0.96f};
    l.sky.horizonColor = {0.78f, 0.9f, 1.0f};
    l.sky.cloudCover = 0.5f;
    l.sky.cloudShadeColor = {0.74f, 0.78f, 0.86f};
    l.sky.cloudSpeed = 10.0f;
    l.sea = {0.06f, 0.4f, 0.62f, 1.0f};
    return l;
}

// Level 5: a grey stormy day, rain, quick waves under a dark sea, the haze closing in. (Higher
// waves than the built ones rock the boat off its line into the whirlpool.)
LevelLook storm() {
    LevelLook l;
    l.name = "storm";
    l.sky.sunDirection = {0.2f, 0.75f, 0.3f};
    l.sky.sunColor = {0.6f, 0.62f, 0.66f};
    l.sky.skyAmbient = {0.5f, 0.53f, 0.58f};
    l.sky.groundAmbient = {0.3f, 0.32f, 0.34f};
    l.sky.zenithColor = {0.3f, 0.33f, 0.38f};
    l.sky.horizonColor = {0.58f, 0.61f, 0.65f};
    l.sky.belowHorizonColor = {0.2f, 0.24f, 0.28f};
    l.sky.fogStart = 45.0f;
    l.sky.fogEnd = 320.0f;
    l.sky.cloudCover = 0.95f;
    l.sky.cloudColor = {0.62f, 0.64f, 0.68f};
    l.sky.cloudShadeColor = {0.34f, 0.36f, 0.4f};
    l.sky.cloudSpeed = 14.0f;
    l.waveHeight = 1.0f;
    l.waveSpeed = 1.3f;
    l.sea = {0.12f, 0.24f, 0.3f, 1.0f};
    l.rain = true;
    return l;
}

// Level 6: sunset round the tank island, the sun low and orange, the clouds lit from below.
LevelLook sunset() {
    LevelLook l;
    l.name = "sunset";
    l.sky.sunDirection = {0.6f, 0.16f, 0.78f};
    l.sky.sunColor = {1.0f, 0.64f, 0.38f};
    l.sky.skyAmbient = {0.52f, 0.45f, 0.58f};
    l.sky.groundAmbient = {0.32f, 0.24f, 0.26f};
    l.sky.zenithColor = {0.3f, 0.3f, 0.62f};
    l.sky.horizonColor = {1.0f, 0.62f, 0.42f};
    l.sky.belowHorizonColor = {0.2f, 0.26f, 0.42f};
    l.sky.cloudCover = 0.35f;
    l.sky.cloudColor = {1.0f, 0.72f, 0.52f};
    l.sky.cloudShadeColor = {0.56f, 0.38f, 0.48f};
    l.waveHeight = 1.2f;
    l.sea = {0.12f, 0.3f, 0.54f, 1.0f};
    return l;
}

// Level 7: dusk in the harbour, the sun gone down behind the town, the sky deep blue overhead
// and the lamps of the pier coming on.
LevelLook dusk() {
    LevelLook l;
    l.name = "dusk";
    l.sky.sunDirection = {-0.6f, 0.14f, -0.6f};
    l.sky.sunColor = {0.82f, 0.6f, 0.55f};
    l.sky.skyAmbient = {0.46f, 0.5f, 0.68f};
    l.sky.groundAmbient = {0.26f, 0.24f, 0.34f};
    l.sky.zenithColor = {0.1f, 0.16f, 0.4f};
    l.sky.horizonColor = {0.62f, 0.5f, 0.6f};
    l.sky.belowHorizonColor = {0.12f, 0.16f, 0.3f};
    l.sky.fogStart = 70.0f;
    l.sky.fogEnd = 400.0f;
    l.sky.cloudCover = 0.2f;
    l.sky.cloudColor = {0.6f, 0.5f, 0.62f};
    l.sky.cloudShadeColor = {0.3f, 0.26f, 0.4f};
    l.sky.cloudSpeed = 2.0f;
    l.sea = {0.1f, 0.24f, 0.48f, 1.0f};
    return l;
}

// Level 8: the last battle at the fort under a red evening sky, storm clouds gathering, a
// heavy sea.
LevelLook battleDusk() {
    LevelLook l;
    l.name = "stormy red evening";
    l.sky.sunDirection = {0.25f, 0.2f, 0.95f};
    l.sky.sunColor = {1.0f, 0.52f, 0.32f};
    l.sky.skyAmbient = {0.6f, 0.52f, 0.58f};
    l.sky.groundAmbient = {0.3f, 0.22f, 0.24f};
    l.sky.zenithColor = {0.22f, 0.2f, 0.32f};
    l.sky.horizonColor = {0.88f, 0.48f, 0.32f};
    l.sky.belowHorizonColor = {0.18f, 0.16f, 0.24f};
    l.sky.cloudCover = 0.7f;
    l.sky.cloudColor = {0.8f, 0.48f, 0.38f};
    l.sky.cloudShadeColor = {0.3f, 0.22f, 0.3f};
    l.sky.cloudSpeed = 9.0f;
    l.waveHeight = 1.35f;
    l.waveSpeed = 1.15f;
    l.sea = {0.2f, 0.36f, 0.58f, 1.0f};
    return l;
}

const std::array<LevelLook, kLevelCount> kLooks{
    sunrise(), noon(), hazyAfternoon(), breezyMorning(), storm(), sunset(), dusk(), battleDusk()};
const LevelLook kPlainNoon{};

}  // namespace

const LevelLook& levelLook(int level) {
    if (level < 1 || level > kLevelCount) return kPlainNoon;
    return kLooks[static_cast<std::size_t>(level - 1)];
}

void dressLevelLook(MissionParts& parts, GameObject& root, int level) {
    const LevelLook& look = levelLook(level);
    root.addComponent<Sky>().light = look.sky;
    auto& sea = root.addComponent<SeaState>();
    const auto& seas = parts.controller->waveWater;
    if (seas.size() > 0 && seas[0]) sea.wavySea = seas[0]->getComponent<SeaSurface>();
    if (seas.size() > 1 && seas[1]) sea.flatSea = seas[1]->getComponent<SeaSurface>();
    sea.waveHeight = look.waveHeight;
    sea.waveSpeed = look.waveSpeed;
    sea.color = look.sea;
    if (look.rain) root.addComponent<Rainfall>();
}

}  // namespace tw::scenes
