#include "game/mission/stage_camera.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace tw {

void StageCamera::onEnable() {
    const Camera* own = getComponent<Camera>();
    const RenderSystem* rs = runtime().findSystem<RenderSystem>();
    if (!rs) return;
    // A copy: switching a camera off takes it out of the render system's list.
    const std::vector<Camera*> cameras = rs->cameras();
    for (Camera* c : cameras) {
        if (c == own || !c->gameObject().compareTag("MainCamera")) continue;
        c->setEnabled(false);
        tookFrom_.emplace_back(c);
    }
}

void StageCamera::onDisable() {
    for (const Ref<Camera>& c : tookFrom_) {
        if (Camera* camera = c.get()) camera->setEnabled(true);
    }
    tookFrom_.clear();
}

}  // namespace tw
