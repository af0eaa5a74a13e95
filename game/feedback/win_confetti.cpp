/*
 * Waits for the controller's win flag, latches it, then throws handfuls on a game-time countdown
 * until `bursts` are out.
 */
#include "game/feedback/win_confetti.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/mission/game_controler.h"
#include "kits/fx/effects.h"

namespace tw {

void WinConfetti::awake() {
    if (!runtime().system<RenderSystem>().renderer().drawsAnything()) setEnabled(false);
}

void WinConfetti::throwOne() {
    const Camera* eye = runtime().system<RenderSystem>().mainCamera();
    if (!eye) return;
    const Transform& t = eye->transform();
    // Across the view, a little above its middle, near enough to fill it.
    fx::confetti(t.position() + t.forward() * 7.0f + t.up() * 1.0f, t.right() * 4.5f, perBurst);
    ++thrown_;
}

void WinConfetti::update() {
    const gameControler* c = controller.get();
    if (!c) return;
    if (!won_) {
        if (!c->gameWin) return;
        won_ = true;
        // Zero lets the first handful go in this same frame; by default the others follow about
        // 0.45 and 0.9 seconds later.
        next_ = 0.0f;
    }
    if (thrown_ >= bursts) return;
    next_ -= time().deltaTime();
    if (next_ > 0.0f) return;
    throwOne();
    // Without a camera throwOne() counts nothing, so the same handful is tried again after this
    // wait.
    next_ = apart;
}

}  // namespace tw
