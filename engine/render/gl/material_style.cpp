/*
 * Reduces a Material to the values drawing needs. The waves and texture are passed as plain
 * pointers without ownership, so they must outlive the style.
 */
#include "engine/render/gl/material_style.h"

#include <algorithm>

namespace tw::gl {

MaterialStyle styleOf(const Material& material) {
    MaterialStyle s;
    s.color = material.color;
    if (material.isKeywordEnabled("_EMISSION")) {
        s.emission =
            Vec4(Vec3(material.emissionColor) * std::max(material.emissionStrength, 0.0f), 1.0f);
    }
    s.waves = material.waves.get();
    s.texture = material.texture.get();
    s.uvTransform = Vec4(material.textureScale, material.textureOffset);
    // An alpha of 0.9995 still counts as opaque.
    s.transparent = material.color.a < 0.999f;
    return s;
}

}  // namespace tw::gl
