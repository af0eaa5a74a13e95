// Small things of the sea and the decks, each in the frame of the object that draws it.
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// A course buoy, orange and white, 1.6 m tall about its middle, with a cage for its light
// (the light itself, 1.1 m over the middle, glows on its own).
const std::shared_ptr<const LazyMesh>& buoy();
// A yellow float with a cross on top marking the edge of the open sea, 2.4 m tall about its
// middle.
const std::shared_ptr<const LazyMesh>& seaEdgeFloat();
// A gate's post of `height` metres about its middle: a striped pole on a float, a ball and a
// pennant at its top. Posts of one height share one mesh.
const std::shared_ptr<const LazyMesh>& gatePost(float height);
// The banner across a gate `width` metres wide, drawn at its middle: chequered black and white
// at a finish, yellow and white at a checkpoint.
const std::shared_ptr<const LazyMesh>& gateBanner(float width, bool finish);
// A wooden crate 1.2 by 0.8 by 1.2 m with battens along its edges.
const std::shared_ptr<const LazyMesh>& crate();
// A barrel a metre tall about its middle: `wooden` with dark hoops, or a blue steel drum.
const std::shared_ptr<const LazyMesh>& barrel(bool wooden);
// A boarding rope 6 m long about its middle, knotted, with a grappling hook at its top.
const std::shared_ptr<const LazyMesh>& boardingRope();
// A radar antenna bar 5 m across on its hub, turning about y.
const std::shared_ptr<const LazyMesh>& radarAntenna();
// A lattice mast of `height` metres from its foot (at the origin) up, with a platform on top.
// Masts of one height share one mesh.
const std::shared_ptr<const LazyMesh>& latticeMast(float height);
// The whirlpool: dark water turning round its middle, 9 m out, with three arms of foam.
const std::shared_ptr<const LazyMesh>& whirlpool();
// The arrow over the person to protect, in their pink: its tip at the origin, 1.2 m tall.
const std::shared_ptr<const LazyMesh>& protectMarker();
// A gull with its wings spread, 1.1 m across, beak towards +z.
const std::shared_ptr<const LazyMesh>& gull();

}  // namespace tw::models
