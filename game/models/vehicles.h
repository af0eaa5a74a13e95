// The land vehicles, each in the frame of the object that draws it.
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// An enemy tank's hull on its tracks, 6 m long and 4 wide, drawn at its centre 0.8 m up.
const std::shared_ptr<const LazyMesh>& tankBody();
// The tank's turret with its long gun towards +z, drawn 1.5 m ahead of the turret's pivot
// (where the gun's barrel is held).
const std::shared_ptr<const LazyMesh>& tankTurret();
// A toy car 3.5 m long that drives towards +x, drawn at its body's centre.
const std::shared_ptr<const LazyMesh>& carBody();
// A car's two wheels on their axle, which runs along y (the wheels 0.9 m out each way).
const std::shared_ptr<const LazyMesh>& carWheels();
// The rider's board, 2.2 m long, nose towards +z.
const std::shared_ptr<const LazyMesh>& hoverBoard();
// The board's two wheels on their axle, which runs along y.
const std::shared_ptr<const LazyMesh>& boardWheels();
// The ball the board rides on, half a metre round.
const std::shared_ptr<const LazyMesh>& rollingBall();

}  // namespace tw::models
