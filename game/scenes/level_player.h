// LevelPlayer: on a level root whose mission is played by another body than the mode's main
// object (the board course of level 4 is ridden on the rolling ball). When the level's root
// wakes it makes `player` the controller's gamePlayer, so that the course components (the
// rider's chances, the swipe-up tutorial) act on it; when the scene starts it sends the
// mode's own objects (the gunner and its camera rig) away, hides the mode's controls that
// would do nothing for that body (the gunner's look pad and fire button on the board) and
// shows those that only that body uses (the board's jump button).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class LevelPlayer : public Behaviour {
public:
    Ref<GameObject> player;                       // configured; none: nothing changes
    std::vector<Ref<GameObject>> unusedControls;  // configured; hidden for the level
    std::vector<Ref<GameObject>> ownControls;     // configured; shown for the level

    void awake() override;
    void start() override;
};

// SwipeUpHint: never leaves a child stuck at the swipe-up tutorial. While the level's player
// is held frozen by the tutorial (its rigid body kinematic) the hint shows; a recognised
// swipe up, or the "Jump" button, releases the player and makes the board jump.
class Swipe;
class SwipeUpHint : public Behaviour {
public:
    Ref<GameObject> hint;      // configured: the "Swipe up" text
    Ref<Swipe> swipe;          // configured: the scene's swipe detector
    float jumpImpulse = 4.0f;  // N·s per kg of the release jump, upwards

    void update() override;
};

}  // namespace tw
