// HullRide: the driven boat's hull rides the waves. The boat's body floats and steers on
// calm water (its Buoyancy and BoatController stay as they are, so its handling, its speed
// and where it runs aground do not change with the waves); its floatingPart, a child holding
// the hull model, heaves, pitches and rolls with the sea under it instead. Each frame the
// water heights at a grid of points over the hull's footprint give a plane (see sea_plane.h):
// the part rises and falls by the plane's height over the still water and leans with its
// slope, easing there at followRate, from the pose it was built in. On a calm sea that pose
// is where the hull rests: level, at its draught. With a Buoyancy on the object, the ride
// fades as the hull comes out of the water (aground on a sand bank, or in the air), so that
// the hull sits level on what holds it.
//
// Times are the game's (the sea's waves run on the simulation's clock), so a paused game
// holds the hull still and a replay rides the same waves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/sea/sea_surface.h"

namespace tw {

class HullRide : public Behaviour {
public:
    Ref<SeaSurface> sea;           // none: the first active sea of the scene, looked up at start
    Ref<GameObject> floatingPart;  // the child that rides; none: nothing happens
    Vec2 footprint{3.0f, 8.0f};    // the hull's beam (local x) and length (local z), metres
    Vec3 center{0.0f};             // middle of the footprint in this object's local frame
    int pointsX = 2;               // water samples across the beam (>= 1)
    int pointsZ = 3;               // and along the length
    float followRate = 8.0f;       // per second, how fast the hull eases onto the waves

    void start() override;
    void update() override;

private:
    bool restKnown_ = false;  // the floating part's pose on still water, below
    Vec3 restPosition_{0.0f};
    Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tw
