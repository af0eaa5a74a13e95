// swipeUpTutorial: the trigger volume of the swipe-up tutorial. It arms the tutorial (stored
// "SwipeUp" 0 becomes 1) when its scene starts; while armed, a "Player" who enters the volume
// is frozen in place (the mission player's rigid body becomes kinematic). Releasing the
// player is the mission scene's business.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class gameControler;

class swipeUpTutorial : public Behaviour {
public:
    Ref<gameControler> GameControler;  // found when the scene starts

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace tw
