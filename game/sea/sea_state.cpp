#include "game/sea/sea_state.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/sea/sea_surface.h"

namespace tw {

namespace {

// The waves a sea was built with, before any state scaled them, kept on the sea's object.
class BuiltWaves : public Component {
public:
    SeaWaves waves;
};

}  // namespace

void SeaState::paint(SeaSurface& sea, Color c) {
    if (MeshRenderer* r = sea.gameObject().getComponent<MeshRenderer>()) r->material()->color = c;
}

void SeaState::onEnable() {
    if (SeaSurface* sea = wavySea.get()) {
        BuiltWaves* built = sea->gameObject().getComponent<BuiltWaves>();
        if (!built) {
            built = &sea->gameObject().addComponent<BuiltWaves>();
            built->waves = sea->waves;
        }
        SeaWaves w = built->waves;
        for (SeaWave& wave : w.waves) {
            wave.amplitudeMeters *= waveHeight;
            wave.speedMetersPerSecond *= waveSpeed;
        }
        sea->waves = w;
        if (MeshRenderer* r = sea->gameObject().getComponent<MeshRenderer>()) {
            // The wave shader reads the material's waves: the same numbers as the floating.
            if (r->material()->waves) r->material()->waves = std::make_shared<const SeaWaves>(w);
        }
        paint(*sea, color);
    }
    if (SeaSurface* sea = flatSea.get()) paint(*sea, color);
}

}  // namespace tw
