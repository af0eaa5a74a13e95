// SphereCollider: a ball of `radius` around `center` (object-local). The largest axis of the
// transform's scale scales the radius.
#pragma once

#include "engine/physics/collider.h"

namespace tw {

struct SphereColliderDef {
    Vec3 center{0.0f};
    float radius = 0.5f;
    bool isTrigger = false;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(const SphereColliderDef& def = {});

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    // A negative radius counts as its size.
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    Vec3 localCenter() const override { return center_; }
    bool containsShapePoint(Vec3 point, Vec3 scale) const override;

private:
    float scaledRadius(Vec3 scale) const;

    Vec3 center_;
    float radius_;
};

}  // namespace tw
