// The three guns of the weapon selection, each its own shape and paint so that a child paging
// through them sees three guns: 1 a rifle (olive), 2 a long scoped rifle (desert sand), 3 a
// heavy gun with a drum (navy steel).
#pragma once

#include <memory>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

// Gun `number` (1 to 3; others read as 1) on the weapon selection's stand: along +x, its
// muzzle 2.35 m out, its stock 1.25, 1.5 or 1.75 m back.
const std::shared_ptr<const LazyMesh>& standGun(int number);
// The same gun in the gunner's hands on foot: along +z, about a metre long, its muzzle 0.5 m
// ahead of where it is held and its grip 0.2 m behind.
const std::shared_ptr<const LazyMesh>& heldGun(int number);

}  // namespace tw::models
