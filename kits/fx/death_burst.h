// DeathBurst: the effect a thing leaves as it is destroyed, on an object of its own that waits
// inactive in the scene. The weapon kit's death handling moves that object to where its
// receiver died and activates it (HitPoints::deathEffect); the burst then goes off there at
// once and its object goes at the end of the frame, so each object bursts once. Where nothing
// is drawn it only goes.
//
//   GameObject& burst = scene.create({.name = "boatBurst", .active = false});
//   burst.addComponent<DeathBurst>().look = DeathBurst::Look::Wreck;
//   receiver.deathEffect = burst;
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace tw::fx {

class DeathBurst : public Behaviour {
public:
    enum class Look {
        Wreck = 0,  // a vehicle: flash, fire, smoke and pieces (explosion)
        Puff = 1,   // a soldier: a white cartoon puff (poof)
    };
    Look look = Look::Wreck;
    float scale = 1.0f;                   // of the wreck's burst
    Color trim{0.6f, 0.15f, 0.1f, 1.0f};  // the pieces' main colour
    Vec3 offset{0.0f, 1.0f, 0.0f};        // from the object's place to the burst's middle
    // A wreck whose middle lies this close above the water (or below it) bursts on the water.
    float waterHeight = 2.5f;

    // Sets the burst off where the object stands; called on activation.
    void burst();
    void onEnable() override;

private:
    bool done_ = false;
};

}  // namespace tw::fx
