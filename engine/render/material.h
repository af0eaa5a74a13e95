// Material: how a mesh looks — a colour, a glow colour, how its texture is tiled and named
// shader keywords. Each mesh renderer owns its own instance, so switching a keyword on one
// object leaves every other object as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace tw {

class Material {
public:
    Color color = kColorWhite;
    Color emissionColor = kColorBlack;  // the glow, shown while "_EMISSION" is enabled
    // How bright the glow is: the emitted light is emissionColor × emissionStrength (0 and
    // up; 1 shows the colour as it is). Read only while "_EMISSION" is enabled.
    float emissionStrength = 1.0f;
    // Texture coordinates as drawn: uv × textureScale + textureOffset, in whole textures, so
    // a scale of (4, 4) repeats the texture four times each way and an offset that grows
    // over time scrolls it (foam, a flag). The texture repeats beyond [0, 1].
    Vec2 textureScale{1.0f, 1.0f};
    Vec2 textureOffset{0.0f, 0.0f};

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
