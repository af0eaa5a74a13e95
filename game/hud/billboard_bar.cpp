#include "game/hud/billboard_bar.h"

#include "engine/render/camera.h"

namespace tw {

void BillboardBar::update() {
    const Camera* camera = m_Camera ? m_Camera.get() : Camera::main();
    if (!camera) return;
    const Transform& view = camera->transform();
    transform().lookAt(transform().position() + view.forward(), view.up());
}

}  // namespace tw
