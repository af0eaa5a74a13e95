// Tween: move-to, rotate-to and scale-to of a scene object. Code starts one from a typed
// request (tween_request.h); the parameter tables the game's scripts use (tween_args.h for the
// keys) are read into the same request.
//
//   Tween::start(car, {.kind = TweenKind::Move, .x = 3.0f, .z = -2.0f, .time = 2.0f,
//                      .isLocal = true, .onComplete = "manageTween"});
//   Tween::moveTo(car, {{"x", 3.0f}, {"z", -2.0f}, {"time", 2.0f}, {"islocal", true},
//                       {"easetype", "linear"}, {"oncomplete", "manageTween"}});  // the same
//
// Tweens advance in scaled game time after update (a time scale of 0 freezes them). The start
// values are read when the delay is over; an axis not given keeps its value. Rotate-to
// interpolates Euler angles (degrees) numerically from the current ones, so a target of 1080
// turns three times; it writes all three angles each frame. A tween without loops ends
// exactly on its target and then sends "oncomplete" by name (GameObject::sendMessage) to its
// completion target; looping tweens never complete.
//
// A new tween of the same kind (move, rotate or scale) on the same object replaces the
// running one when it starts, that is once its delay is over; a new tween with the same
// table as the running one is dropped instead, so a tween restarted every frame still
// arrives on time. A tween goes, without its completion call, when its object is destroyed
// or leaves the active hierarchy.
#pragma once

#include "engine/tween/tween_args.h"
#include "engine/tween/tween_request.h"

namespace tw {

class GameObject;

class Tween {
public:
    // Starts the tween `request` describes on `object`; a field out of its range warns and
    // keeps its default (see TweenRequest).
    static void start(GameObject& object, TweenRequest request);
    // The same from a parameter table (read by readTweenArgs), for each kind: position
    // (world, or local with "islocal"), Euler angles in degrees (the same), local scale.
    static void moveTo(GameObject& object, const TweenArgs& args);
    static void rotateTo(GameObject& object, const TweenArgs& args);
    static void scaleTo(GameObject& object, const TweenArgs& args);
    // Drops every tween of the object, waiting or running, without completion calls.
    static void stop(GameObject& object);
    // Tweens of the object, waiting for their delay or running.
    static int count(const GameObject& object);
};

}  // namespace tw
