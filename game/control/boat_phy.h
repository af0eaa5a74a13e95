// boatPhy: bobs a boat (or any floating prop) up and down on a sine around its resting local
// height: ±frequency / 2 units, one full bob every 2 / frequency seconds, timed by the latest
// physics step. Only the local y moves; x and z are held at rest.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class boatPhy : public Behaviour {
public:
    // --- Configured by the scene.
    float frequency = 1.0f;  // bob rate; 0 keeps the object at rest

    // Height of the bob; always frequency × 0.5 (set at start and every frame).
    float amplitude = 0.5f;

    // The resting local position, taken when the scene starts.
    Vec3 restingPosition() const { return posOffset; }

    void start() override;
    void update() override;

private:
    Vec3 posOffset{0.0f};
    Vec3 tempPos{0.0f};
};

}  // namespace tw
