/*
 * A single endless coroutine does the blinking, waiting before each switch; without a MeshRenderer
 * it is not started and objMat stays empty.
 */
#include "game/control/emission_handler.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace tw {

void emissionHandler::start() {
    const MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (!renderer) return;
    objMat = renderer->material();
    startSequence(blink());
}

Task emissionHandler::blink() {
    for (;;) {
        co_await WaitSeconds{kBlinkSeconds};
        objMat->enableKeyword("_EMISSION");
        co_await WaitSeconds{kBlinkSeconds};
        objMat->disableKeyword("_EMISSION");
    }
}

}  // namespace tw
