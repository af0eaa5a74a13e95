/*
 * Answers wave queries from this object's waves at the runtime's current time, and finds the
 * surface to ask.
 */
#include "game/effects/sea_surface.h"

#include "engine/core/runtime.h"

namespace tw {

float SeaSurface::heightAt(float x, float z) const {
    return seaWaveHeight(waves, x, z, time().time());
}

SeaWavesNow SeaSurface::wavesNow() const {
    return seaWavesAt(waves, time().time());
}

SeaSurface* SeaSurface::find() {
    return runtime().findObjectOfType<SeaSurface>();
}

// Keeps `chosen` while it is active and enabled, else replaces it with what find() returns. If
// that is null, the old choice comes back, possibly null or disabled.
SeaSurface* SeaSurface::onShow(Ref<SeaSurface>& chosen) {
    SeaSurface* s = chosen.get();
    if (s && s->isActiveAndEnabled()) return s;
    if (SeaSurface* shown = find()) {
        chosen = shown;
        return shown;
    }
    return s;
}

}  // namespace tw
