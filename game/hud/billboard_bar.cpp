#include "game/hud/billboard_bar.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace tw {

void BillboardBar::update() {
    // Only the eye needs the bar turned: where nothing is drawn (a headless run) it stays as
    // it is.
    RenderSystem* render = runtime().findSystem<RenderSystem>();
    if (!render || !render->renderer().drawsAnything()) return;
    const Camera* camera = m_Camera ? m_Camera.get() : Camera::main();
    if (!camera) return;
    const Transform& view = camera->transform();
    transform().lookAt(transform().position() + view.forward(), view.up());
}

}  // namespace tw
