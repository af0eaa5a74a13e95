// SeaState: the sea of one level — how high and fast its waves run, and its colour — put on
// the mission's seas while the component's object is active (a level root carries one, so
// the level shown sets the sea). The wavy sea's waves are the same numbers for the picture
// and for everything that floats on it, so a rougher sea also rocks the boats harder.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sea_waves.h"

namespace tw {

class SeaSurface;

class SeaState : public Behaviour {
public:
    Ref<SeaSurface> wavySea;  // its waves are scaled, its colour set; missing: left alone
    Ref<SeaSurface> flatSea;  // its colour set (it stays calm)
    // Multiples of the wavy sea's waves as they were built: heights, and speeds.
    float waveHeight = 1.0f;
    float waveSpeed = 1.0f;
    Color color{0.1f, 0.3f, 0.55f, 1.0f};

    // Puts this state on the seas. The wavy sea's built waves are kept, so that states taking
    // turns scale the same waves, never each other's.
    void onEnable() override;

private:
    static void paint(SeaSurface& sea, Color color);
};

}  // namespace tw
