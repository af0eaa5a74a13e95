/*
 * One endless tween set up at start does all the turning: from angle 0, three full turns take 108
 * seconds at speed 10 and 24 at 45.
 */
#include "game/control/loop_rotate.h"

#include "engine/tween/tween.h"

namespace tw {

void LoopRotate::start() {
    const bool aboutY = gameObject().compareTag("bombPlant") || gameObject().compareTag("heliCam");
    TweenArgs args;
    args.set(aboutY ? "y" : "z", -1080.0f).set("loopType", LoopType::Loop);
    args.set("speed", aboutY ? 10.0f : 45.0f).set("easeType", EaseType::Linear);
    Tween::rotateTo(gameObject(), args);
}

}  // namespace tw
