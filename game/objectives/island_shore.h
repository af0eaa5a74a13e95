// IslandShore: the shore of an island on the boat levels. The driven boat (the controller's
// playerShip entry 0) that comes near the beach is eased back into the water instead of
// running up onto the sand, where it would sit stuck: from `radius + width` metres of the
// island's centre (measured flat on the sea; `radius` is where the hull would touch the sand)
// it is slowed on its way in, turned away and pushed back out, each growing from nothing to
// full strength at `radius`. At full strength the push is more than the boat's thrust, so a
// boat held at full ahead stops short of the sand. The hint object ("Too close to the shore")
// shows while the boat is being eased. Nothing about winning or losing changes: the sand
// banks, not the islands, are what a boat runs aground on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class Rigidbody;
class gameControler;

class IslandShore : public Behaviour {
public:
    // --- Configured by the scene.
    float radius = 30.0f;       // m from the centre: the hull's centre when its bow meets sand
    float width = 14.0f;        // m: from where the easing begins to full strength
    float pull = 10.0f;         // m/s² outward at full strength (the boat's thrust is 6)
    float brake = 3.0f;         // share of the inward speed taken per second at full
    float turnRate = 60.0f;     // degrees per second added away from the island at full
    float turnResponse = 4.0f;  // 1/s: the boat's yaw servo (BoatController::turnResponse)
    Ref<GameObject> hint;       // shown while the boat is eased back; none: no hint

    // How far in the boat is: 0 outside radius + width, 1 at radius, up to 2 further in.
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
