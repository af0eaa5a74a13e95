// GaitAnimation: tells a character's animator how fast the character really goes over the
// ground, so that its figure stands, walks or runs with its motion whatever moves it (its
// navigation agent, a tween, a push). Each frame it measures the flat distance its object
// covered since the frame before and sets, on the animator of the same object:
//
//   "speed"         float: that ground speed in m/s, eased over about a tenth of a second
//   playback speed  in the states "walk" and "run": the ground speed over the state's cycle
//                   speed (0.5 to 1.6 times), so that the feet keep pace with the ground;
//                   in every other state 1, so that one-shot states keep their length
//
// The animator's controller picks its states from "speed" (character_animations.h). The
// component only looks: it moves nothing and decides nothing. A step faster than 15 m/s is
// taken for a jump (a warp or a respawn), not a move, and ignored. At time scale 0 nothing
// changes. Without an animator it only measures.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Animator;

class GaitAnimation : public Behaviour {
public:
    // --- Configured by the scene: ground speeds (m/s) at which one play of the walk or run
    // state matches the stride.
    float walkCycleSpeed = 1.5f;
    float runCycleSpeed = 3.0f;

    // The eased flat ground speed (m/s) of the last update.
    float groundSpeed() const { return speed_; }

    void onEnable() override;
    void start() override;
    void update() override;

private:
    Ref<Animator> animator_;
    Vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;
};

}  // namespace tw
