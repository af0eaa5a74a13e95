/*
 * Hands a mission over to a body other than the mode's own, and frees that body from the swipe-up
 * freeze. LevelPlayer sets the controller's gamePlayer on waking, and SwipeUpHint reads it back on
 * each update.
 */
#include "game/scenes/level_player.h"

#include "engine/input/virtual_input.h"
#include "engine/physics/rigidbody.h"
#include "game/control/swipe.h"
#include "game/core/scene_helpers.h"
#include "game/mission/game_controler.h"

namespace tw {

void LevelPlayer::awake() {
    if (!player) return;
    if (auto* c = runtime().findObjectOfType<gameControler>(true)) c->gamePlayer = player;
}

void LevelPlayer::start() {
    if (!player) return;
    auto* c = runtime().findObjectOfType<gameControler>(true);
    if (!c) return;
    for (const Ref<GameObject>& g : c->playerShooter) {
        // The player may itself be listed among the shooters, so it is skipped.
        if (g.get() != player.get()) setActive(g, false);
    }
    for (const Ref<GameObject>& control : unusedControls)
        setActive(control, false);
    // Shown last, so a control in both lists ends up visible.
    for (const Ref<GameObject>& control : ownControls)
        setActive(control, true);
}

void SwipeUpHint::update() {
    auto* c = runtime().findObjectOfType<gameControler>();
    GameObject* body = c ? c->gamePlayer.get() : nullptr;
    Rigidbody* rb = body ? body->getComponent<Rigidbody>() : nullptr;
    const bool frozen = rb && rb->isKinematic() && c->playGame && !c->gameOver && !c->gameWin;
    setActive(hint, frozen);
    if (!frozen) return;
    const bool swiped = swipe && swipe->SwipeUp();
    if (!swiped && !VirtualInput::getButtonDown("Jump")) return;
    if (swipe) swipe->Reset();
    // Released before the push, since forces do not move a kinematic body.
    rb->setIsKinematic(false);
    rb->addForce({0.0f, jumpImpulse, 0.0f}, ForceMode::VelocityChange);
    setActive(hint, false);
}

}  // namespace tw
