// Tween: move-to, rotate-to and scale-to of a scene object, driven by a parameter table (see
// tween_args.h for the keys).
//
//   Tween::moveTo(car, {{"x", 3.0f}, {"z", -2.0f}, {"time", 2.0f}, {"islocal", true},
//                       {"easetype", "linear"}, {"oncomplete", "manageTween"}});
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

namespace tw {

class GameObject;

class Tween {
public:
    // Position (world, or local with "islocal").
    static void moveTo(GameObject& object, const TweenArgs& args);
    // Euler angles in degrees (world, or local with "islocal").
    static void rotateTo(GameObject& object, const TweenArgs& args);
    // Local scale.
    static void scaleTo(GameObject& object, const TweenArgs& args);
    // Drops every tween of the object, waiting or running, without completion calls.
    static void stop(GameObject& object);
    // Tweens of the object, waiting for their delay or running.
    static int count(const GameObject& object);
};

}  // namespace tw
