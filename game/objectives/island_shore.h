// IslandShore: the shore of an island on the boat levels. The driven boat (the controller's
// playerShip entry 0) that comes near the beach is eased back into the water instead of
// running up onto the sand, where it would sit stuck. The island is squarish: a plateau of
// half-width `halfSide` with rounded corners (a superellipse of power 6, on the object's own
// axes), the beach round it; the shore line lies `reach` metres out from the plateau's edge
// (where the hull's centre is when its bow meets the sand). From `width` metres outside that
// line the boat is slowed on its way in, turned away and pushed back out, each growing from
// nothing to full strength at the line. At full strength the push is more than the boat's thrust,
// so a boat held at full ahead stops short of the sand. The hint object ("Too close to the shore")
// shows while the boat is being eased. Nothing about winning or losing changes: the sand
// banks, not the islands, are what a boat runs aground on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Rigidbody;
class gameControler;

class IslandShore : public Behaviour {
public:
    // --- Configured by the scene.
    float halfSide = 17.5f;     // m: half the plateau's width, along the island's own axes
    float reach = 9.0f;         // m out from the plateau's edge to the shore line
    float width = 14.0f;        // m: from where the easing begins to full strength
    float pull = 10.0f;         // m/s² outward at full strength (the boat's thrust is 6)
    float brake = 3.0f;         // share of the inward speed taken per second at full
    float turnRate = 60.0f;     // degrees per second added away from the island at full
    float turnResponse = 4.0f;  // 1/s: the boat's yaw servo (BoatController::turnResponse)
    Ref<GameObject> hint;       // shown while the boat is eased back; none: no hint

    // Metres from the island's centre to its shore line, flat, in the direction `out`.
    float shoreLine(Vec3 out) const;
    // How far in the boat is: 0 `width` outside the line or further, 1 at it, up to 2 in.
    float depth() const { return depth_; }
    bool easing() const { return depth_ > 0.0f; }

    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    Ref<gameControler> GameControler;
    Ref<Rigidbody> boat_;
    float depth_ = 0.0f;
    bool showing_ = false;  // this shore put the hint up
};

}  // namespace tw
