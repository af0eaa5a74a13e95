// threatBarHandler: a person's threat level (`threat`, 0..1) for a threat bar to show. It
// climbs by 0.001 a frame to its level: 0.7 to 0.9 for people tagged "killer", "run" or
// "bomber", who stay there; a random level up to GameManager::threatBarLimit for everyone
// else, who now and then calm down to 0 (a 1-in-10 draw every 10 seconds) and climb again
// (another 1-in-10 draw, 5 seconds later). Level and cycle run from the start of play.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace tw {

class gameControler;

class threatBarHandler : public Behaviour {
public:
    float threat = 0.0f;  // current level; read by whatever shows the bar

    static constexpr float kStep = 0.001f;  // per frame, up or down
    static constexpr float kHighLow = 0.7f;
    static constexpr float kHighHigh = 0.9f;

    // A random level in [0, GameManager::threatBarLimit].
    float setEnemyThreat() const;
    // The calming cycle of an ordinary person, repeated for the life of the component.
    Task changeCheckBool();
    // The level `threat` climbs to.
    float level() const { return setValue; }
    bool calming() const { return check; }

    void start() override;
    void update() override;

private:
    float setValue = 0.0f;
    bool check = false;  // calming: the level falls towards 0
    Ref<gameControler> GameControler;
};

}  // namespace tw
