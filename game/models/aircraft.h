// The enemy's helicopter, in the frame of its root (nose towards +z): a round cabin with a
// big canopy, a long tail with its fin and tail rotor, skids and stub wings with rocket pods.
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// The body, 8 m from nose to tail; its chin gun 1.3 m under its centre, 2.5 m forward.
const std::shared_ptr<const LazyMesh>& helicopterBody();
// The main rotor, four blades 9 m across, drawn at its hub (it turns about y).
const std::shared_ptr<const LazyMesh>& helicopterRotor();

}  // namespace tw::models
