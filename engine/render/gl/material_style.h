// MaterialStyle: what the mesh shader needs from a Material, worked out in one place. Each
// field travels per instance (colour, glow) or per batch (waves); a new material feature adds
// a field here, an attribute in InstanceData and its use in the mesh shader.
#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace tw::gl {

struct MaterialStyle {
    Vec4 color{1.0f};
    Vec4 emission{0.0f};                       // rgb glow; a is 1 while "_EMISSION" is on
    Vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // textureScale, then textureOffset
    const SeaWaves* waves = nullptr;           // batches are split by it
    const Texture* texture = nullptr;          // and by it
    bool transparent = false;                  // drawn after the opaque meshes, blended
};

MaterialStyle styleOf(const Material& material);

}  // namespace tw::gl
