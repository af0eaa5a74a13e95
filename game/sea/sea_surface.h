// SeaSurface: the scene's water, for everything that floats. It holds the waves of the sea
// (the same numbers the renderer's wave shader moves the sea's grid with, see
// engine/render/sea_waves.h) and answers the height of the water at a place, at the game time
// of the moment asked (the fixed step's time inside a fixed step), so floating things ride
// the waves a player sees and stand still with them while the game is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sea_waves.h"

namespace tw {

class SeaSurface : public Behaviour {
public:
    SeaWaves waves;

    // World y of the water above (x, z) now.
    float heightAt(float x, float z) const;
    // The waves now, for sampling many points at once (seaWaveHeightsOnLattice). Worked out
    // once per game time (and again whenever `waves` changes); the reference holds until the
    // next call on this sea.
    const SeaWavesNow& wavesNow() const;
    // The first active sea of the scene, or nullptr.
    static SeaSurface* find();
    // The sea `chosen` names while it is on show; when it is switched off (the wavy sea of a
    // level played on the flat one), the sea on show, which `chosen` then names. Falls back to
    // the switched-off sea when none is on show; nullptr when there is none at all.
    static SeaSurface* onShow(Ref<SeaSurface>& chosen);

private:
    // wavesNow's answer and what it was worked out from.
    mutable SeaWavesNow now_;
    mutable SeaWaves nowWaves_;
    mutable float nowTime_ = -1.0f;
    mutable bool nowKnown_ = false;
};

}  // namespace tw
