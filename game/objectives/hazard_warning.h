// HazardWarning: warns the driver of a hazard before it can end the run. The object carries a
// trigger round the hazard, wider than the hazard's own: while the player's vehicle (a
// collider tagged "waterDetect") is inside it and the mission is undecided, `warning` shows
// (a line on screen: "Whirlpool! Steer away!"); it hides when the vehicle leaves, or when the
// mission is decided.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class HazardWarning : public Behaviour {
public:
    Ref<GameObject> warning;  // shown while the vehicle is near; hidden at the start

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // True while the warning is shown.
    bool warned() const { return inside_ > 0; }

private:
    void show(bool on);

    Ref<gameControler> controller_;
    int inside_ = 0;  // the vehicle's colliders inside the trigger
};

}  // namespace tw
