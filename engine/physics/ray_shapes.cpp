#include "engine/physics/ray_shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace tw {

namespace {

// The ray in the shape's frame: p(t) = origin + t · delta.
struct LocalRay {
    btVector3 origin;
    btVector3 delta;
};

// Whether the ray meets the sphere of `radius` about `centre` at some t in [0, limit].
bool meetsSphere(const LocalRay& ray, const btVector3& centre, btScalar radius, btScalar limit) {
    const btVector3 m = ray.origin - centre;
    const btScalar c = m.dot(m) - radius * radius;
    if (c <= 0) return true;  // starts inside
    const btScalar a = ray.delta.dot(ray.delta);
    const btScalar b = m.dot(ray.delta);
    if (b >= 0 || a <= 0) return false;  // heading away
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    return (-b - std::sqrt(disc)) / a <= limit;
}

// Whether the ray meets the box of half extents `half` about the origin at some t in
// [0, limit].
bool meetsBox(const LocalRay& ray, const btVector3& half, btScalar limit) {
    btScalar near = 0, far = limit;
    for (int i = 0; i < 3; ++i) {
        const btScalar o = ray.origin[i], d = ray.delta[i], h = half[i];
        if (d == 0) {
            if (o < -h || o > h) return false;
            continue;
        }
        btScalar t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return true;
}

// Whether the ray meets the capsule round the segment ±halfHeight along axis `up`.
bool meetsCapsule(const LocalRay& ray, int up, btScalar halfHeight, btScalar radius,
                  btScalar limit) {
    // The capsule is the side (a cylinder, within the segment) and the two end spheres.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        if (meetsSphere(ray, centre, radius, limit)) return true;
    }
    const int i = (up + 1) % 3, j = (up + 2) % 3;
    const btScalar a = ray.delta[i] * ray.delta[i] + ray.delta[j] * ray.delta[j];
    const btScalar b = ray.origin[i] * ray.delta[i] + ray.origin[j] * ray.delta[j];
    const btScalar c =
        ray.origin[i] * ray.origin[i] + ray.origin[j] * ray.origin[j] - radius * radius;
    // Where the ray is within the radius of the axis line: [s0, s1].
    btScalar s0 = 0, s1 = limit;
    if (a <= 0) {
        if (c > 0) return false;
    } else {
        const btScalar disc = b * b - a * c;
        if (disc < 0) return false;
        const btScalar root = std::sqrt(disc);
        s0 = std::max(s0, (-b - root) / a);
        s1 = std::min(s1, (-b + root) / a);
        if (s0 > s1) return false;
    }
    // And within the segment's length along the axis somewhere in that stretch.
    const btScalar y0 = ray.origin[up] + s0 * ray.delta[up];
    const btScalar y1 = ray.origin[up] + s1 * ray.delta[up];
    return std::max(y0, y1) >= -halfHeight && std::min(y0, y1) <= halfHeight;
}

}  // namespace

bool rayNearnessKnown(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE:
            return true;
        default:
            return false;
    }
}

bool rayComesNear(const RaySegment& ray, const btCollisionShape& shape, const btTransform& pose,
                  btScalar reach, btScalar maxFraction) {
    const btMatrix3x3& basis = pose.getBasis();
    // Into the shape's frame (the basis is a rotation: its inverse is its transpose).
    const LocalRay local{(ray.from - pose.getOrigin()) * basis, (ray.to - ray.from) * basis};
    const btScalar limit = std::min(maxFraction, btScalar(1));
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return meetsBox(local, half + btVector3(reach, reach, reach), limit);
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return meetsSphere(local, btVector3(0, 0, 0),
                               static_cast<const btSphereShape&>(shape).getRadius() + reach, limit);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return meetsCapsule(local, capsule.getUpAxis(), capsule.getHalfHeight(),
                                capsule.getRadius() + reach, limit);
        }
        default:
            return true;
    }
}

}  // namespace tw
