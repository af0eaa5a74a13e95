#include "game/effects/sea_surface.h"

#include "engine/core/runtime.h"

namespace tw {

float SeaSurface::heightAt(float x, float z) const {
    return seaWaveHeight(waves, x, z, time().time());
}

SeaSurface* SeaSurface::find() {
    return runtime().findObjectOfType<SeaSurface>();
}

}  // namespace tw
