// GuardedCheckpoint: a checkpoint of a course held shut while its guards are afloat. On the
// checkpoint's object, beside its countPoints: while any of `guards` is still there, the
// checkpoint's trigger is off (the boat passes through without counting), the `barrier`
// across the gate shows, and, while the checkpoint is the one on show and the mission is
// undecided, so does `orders` (a line on screen: "Sink the fort's guards!"). When the last
// guard is gone, the barrier goes and the trigger is on: the gate can be passed.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class GuardedCheckpoint : public Behaviour {
public:
    std::vector<Ref<GameObject>> guards;  // gone (destroyed) when sunk or shot down
    Ref<GameObject> barrier;              // shown while the gate is held shut
    Ref<GameObject> orders;               // shown while this gate is on show and held shut

    // The guards still there.
    int guardsLeft() const;
    bool open() const { return guardsLeft() == 0; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void apply();

    Ref<gameControler> controller_;
};

}  // namespace tw
