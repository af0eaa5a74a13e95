/*
 * start() either launches the tween at once or looks up the mission object and leaves the launch
 * to update(), which measures the player's distance until it falls below the limit. moveObject()
 * translates the configured fields into tween arguments. A one-way tween calls manageTween() by
 * name when it completes, which takes back the tag and the wheels.
 */
#include "game/control/move_tween.h"

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "game/mission/game_controler.h"
#include "kits/motion/move_and_rotate.h"

namespace tw {

void moveTween::start() {
    once = false;
    newTag = "runningCar";
    distance = kTriggerDistance;
    if (permissionType == permission::with)
        GameControler = runtime().findObjectOfType<gameControler>();
    else
        moveObject();
}

void moveTween::update() {
    if (permissionType != permission::with || once) return;
    if (!GameControler || !GameControler->gamePlayer) return;
    const float d =
        glm::distance(GameControler->gamePlayer->transform().position(), transform().position());
    if (d >= distance) return;
    // Set before anything starts, so the tween and the wheel coroutine are launched once even if
    // the player stays near.
    once = true;
    if (assignTag && transform().childCount() > 0) transform().child(0).gameObject().setTag(newTag);
    if (rotateTires) startSequence(startTires());
    moveObject();
}

void moveTween::moveObject() {
    TweenArgs args;
    const int axes = static_cast<int>(direction);
    // Rows follow the movingType values, columns are x, y, z. Value 4 (xz) picks {true, false,
    // true}, so y is never passed to the tween.
    static constexpr bool kUses[7][3] = {
        {true, false, false}, {false, true, false}, {false, false, true}, {true, true, false},
        {true, false, true},  {false, true, true},  {true, true, true}};
    // A number outside the enum would index past the table; such a mover starts no tween.
    if (axes < 0 || axes > 6) return;
    if (kUses[axes][0]) args.set("x", pos.x);
    if (kUses[axes][1]) args.set("y", pos.y);
    if (kUses[axes][2]) args.set("z", pos.z);
    args.set("time", timeTaken).set("islocal", true).set("delay", delay);
    args.set("easetype", EaseType::Linear);
    if (movement == movementType::pinpong) {
        args.set("loopType", LoopType::PingPong);
    } else if (movement == movementType::linear) {
        args.set("oncomplete", "manageTween").set("oncompletetarget", &gameObject());
    }
    Tween::moveTo(gameObject(), args);
}

// Runs after a one-way `withOut` move as well, so with assignTag set the first child ends up
// "Untagged" whatever its tag was before.
void moveTween::manageTween() {
    if (assignTag && transform().childCount() > 0)
        transform().child(0).gameObject().setTag("Untagged");
    if (rotateTires) checkRotateScripts(false);
}

void moveTween::checkRotateScripts(bool active) {
    for (MoveAndRotate* wheel : gameObject().getComponentsInChildren<MoveAndRotate>())
        wheel->setEnabled(active);
}

// Waits the same `delay` that the tween is given, so the wheels start turning with the move and
// not at the trigger.
Task moveTween::startTires() {
    co_await WaitSeconds{delay};
    checkRotateScripts(true);
}

}  // namespace tw
