// prisonerPatroling: walks a prisoner between the controller's patrol points (randomPos) with
// its navigation agent, never heading for the same point twice in a row. A single patrol
// point sends the prisoner there and keeps it there; no points: it stands. The walk begins
// with play: while the story shows the prisoner stands.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class NavMeshAgent;

class prisonerPatroling : public Behaviour {
public:
    // Sends the prisoner to the next patrol point and draws the one after it.
    void GotoNextPoint();

    void start() override;
    void update() override;

    TW_NAMED_OPERATIONS(prisonerPatroling, GotoNextPoint)

private:
    int pointCount() const;

    int destPoint = 0;
    int lastPoint = 0;
    Ref<NavMeshAgent> agent;
    Ref<gameControler> GameControler;
    bool walking_ = false;  // sent to its first point (play has begun)
};

}  // namespace tw
