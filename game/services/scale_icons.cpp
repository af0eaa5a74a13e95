/*
 * Fits the object on enabling: an orthographic size of 5 gives a scale of 900, and the position
 * keeps its y and z.
 */
#include "game/services/scale_icons.h"

#include "engine/render/camera.h"

namespace tw {

void ScaleIcons::onEnable() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const float scale = 180.0f * camera->orthographicSize;
    transform().setLocalScale({scale, scale, 1.0f});
    const Vec3 corner = camera->screenToWorldPoint({0.0f, 0.0f, 0.0f});
    Vec3 position = transform().position();
    position.x = corner.x;
    transform().setPosition(position);
}

}  // namespace tw
