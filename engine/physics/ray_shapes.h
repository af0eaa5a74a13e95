// A quick closed-form look at whether a ray can meet one of the convex shapes colliders make
// (boxes, spheres, capsules). Bullet meets a ray and a convex shape with a general convex cast,
// an iterative search of some thousands of instructions that reports a hit once the ray comes
// within a centimetre of the shape; a ray that passes well clear of the shape (its box in the
// broadphase crossed, the shape missed) is ruled out here for a few dozen.
#pragma once

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace tw {

// A ray from `from` to `to` in the world; places along it are fractions of the way, 0..1.
struct RaySegment {
    btVector3 from;
    btVector3 to;
};

// How close a ray must come to a shape for Bullet's ray test to be asked: well past the
// centimetre within which its convex cast counts a hit.
constexpr btScalar kRayReach = 0.05f;

// Whether the ray, up to `maxFraction` of its way (and no farther than its end), comes within
// `reach` of `shape` placed at `pose`; true too when it starts that near or inside. Only for
// shapes rayNearnessKnown accepts.
bool rayComesNear(const RaySegment& ray, const btCollisionShape& shape, const btTransform& pose,
                  btScalar reach, btScalar maxFraction);

// Whether rayComesNear handles the shape: a box, a sphere or a capsule (about any axis).
bool rayNearnessKnown(const btCollisionShape& shape);

}  // namespace tw
