// Material: how a mesh looks — a colour, a glow colour, a texture and how it is tiled, and named
// shader keywords. Each mesh renderer owns its own instance, so switching a keyword on one
// object leaves every other object as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/sea_waves.h"
#include "engine/render/texture.h"

namespace tw {

class Material {
public:
    Color color = kColorWhite;
    Color emissionColor = kColorBlack;  // the glow, shown while "_EMISSION" is enabled
    // How bright the glow is: the emitted light is emissionColor × emissionStrength (0 and
    // up; 1 shows the colour as it is). Read only while "_EMISSION" is enabled.
    float emissionStrength = 1.0f;
    // The picture laid over the colour (see Texture for how it covers a mesh): each texel
    // covers the colour by its own alpha, so clear texels leave the colour as it is and
    // opaque ones replace it (the material's alpha still makes the whole see-through).
    // Null: the plain colour.
    std::shared_ptr<const Texture> texture;
    // Texture coordinates as drawn: uv × textureScale + textureOffset, in whole textures, so
    // a scale of (4, 4) repeats the texture four times each way and an offset that grows
    // over time scrolls it (foam, a flag). The texture repeats beyond [0, 1].
    Vec2 textureScale{1.0f, 1.0f};
    Vec2 textureOffset{0.0f, 0.0f};
    // The sea's waves: a mesh drawn with them has its vertices lifted to seaWaveHeight at the
    // frame's game time in the vertex shader, so what floats on the same waves rides what a
    // player sees. Null: the mesh is drawn as it is.
    std::shared_ptr<const SeaWaves> waves;

    // Keywords switch shader features on and off ("_EMISSION"). Enabling one twice, or
    // disabling one that is off, changes nothing.
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    // The enabled keywords, in the order they were enabled.
    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

}  // namespace tw
