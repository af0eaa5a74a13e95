// Wake: the foam a moving boat leaves on the water and the spray it throws up at its bow when
// it goes fast. It measures how fast its object really moves (whatever moves it: a driver,
// a path, physics) over game time, so a paused or stopped boat leaves nothing. Only where
// frames are drawn: elsewhere it switches itself off when it wakes.
#pragma once

#include "engine/core/component.h"

namespace tw::fx {

class Wake : public Behaviour {
public:
    float sternZ = -3.0f;         // local z of the stern, where the foam is left (metres)
    float bowZ = 3.0f;            // local z of the bow, where the spray flies
    float halfBeam = 1.0f;        // metres from the middle to each side at the stern
    float foamFromSpeed = 1.0f;   // m/s: slower leaves no foam
    float sprayFromSpeed = 6.0f;  // m/s: slower throws no spray
    float foamPerMetre = 1.2f;    // patches of foam per side per metre travelled

    void awake() override;
    void lateUpdate() override;

private:
    Vec3 last_{0.0f};
    bool known_ = false;
    float foamDue_ = 0.0f;   // patches owed, carried between frames
    float sprayDue_ = 0.0f;  // drops owed
};

}  // namespace tw::fx
