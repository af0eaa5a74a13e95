/*
 * Turns the scene's settings into one rotate-to tween at start; no later code here touches it.
 */
#include "game/control/tween_rotate_handler.h"

#include "engine/tween/tween.h"

namespace tw {

void tweenRotateHandler::start() {
    const int axis = static_cast<int>(objectAxis);
    // An axis outside 0..2 would index past kKeys and rotationValues, so it starts no tween.
    if (axis < 0 || axis > 2) return;
    static constexpr const char* kKeys[3] = {"x", "y", "z"};

    LoopType loop = LoopType::None;
    switch (objectRotType) {
        case rotateType::pingpong:
            loop = LoopType::PingPong;
            break;
        case rotateType::loop:
            loop = LoopType::Loop;
            break;
        case rotateType::linear:
            loop = LoopType::None;
            break;  // one leg, as the name says
        default:
            return;
    }
    TweenArgs args;
    // Only the chosen axis gets a key: y with 90 sets y = 90 and names neither x nor z.
    args.set(kKeys[axis], rotationValues[axis]).set("time", timeValue).set("delay", delayValue);
    args.set("loopType", loop).set("islocal", true).set("easetype", EaseType::Linear);
    Tween::rotateTo(gameObject(), args);
}

}  // namespace tw
