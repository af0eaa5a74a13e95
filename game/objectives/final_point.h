// finalPoint: a level's finish object. Its trigger does nothing; it offers levelComp, which
// runs the mission controller's win sequence, for scene bindings by name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class finalPoint : public Behaviour {
public:
    // Calls the controller's gameWinFunc (which itself refuses unless the mission is won).
    void levelComp();

    void start() override;

    TW_NAMED_OPERATIONS(finalPoint, {"levelComp", &finalPoint::levelComp})

private:
    bool once = false;  // kept as the scenes know it; nothing reads it
    Ref<gameControler> GameControler;
};

}  // namespace tw
