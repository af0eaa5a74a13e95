/*
 * Works out water heights from the sea's wave numbers at the current game time, and picks the sea
 * that floating things ride. heightAt computes one point afresh, while wavesNow keeps its last
 * answer for callers that sample many points.
 */
#include "game/sea/sea_surface.h"

#include "engine/core/runtime.h"

namespace tw {

float SeaSurface::heightAt(float x, float z) const {
    return seaWaveHeight(waves, x, z, time().time());
}

namespace {

bool sameWaves(const SeaWaves& a, const SeaWaves& b) {
    if (a.baseHeightMeters != b.baseHeightMeters) return false;
    for (std::size_t i = 0; i < a.waves.size(); ++i) {
        const SeaWave& x = a.waves[i];
        const SeaWave& y = b.waves[i];
        if (x.direction != y.direction || x.amplitudeMeters != y.amplitudeMeters ||
            x.wavelengthMeters != y.wavelengthMeters ||
            x.speedMetersPerSecond != y.speedMetersPerSecond)
            return false;
    }
    return true;
}

}  // namespace

const SeaWavesNow& SeaSurface::wavesNow() const {
    const float t = time().time();
    // `waves` is public and can change with the time standing still, so the kept answer is also
    // compared, number by number, with the waves it came from.
    if (!nowKnown_ || t != nowTime_ || !sameWaves(waves, nowWaves_)) {
        now_ = seaWavesAt(waves, t);
        nowWaves_ = waves;
        nowTime_ = t;
        nowKnown_ = true;
    }
    return now_;
}

SeaSurface* SeaSurface::find() {
    return runtime().findObjectOfType<SeaSurface>();
}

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
