// BoxCollider: a box of `size` around `center`, both in the object's local space.
#pragma once

#include "engine/physics/collider.h"

namespace tw {

struct BoxColliderDef {
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // full edge lengths, before the transform's scale
    bool isTrigger = false;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const BoxColliderDef& def = {});

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    // Negative edges count as their length.
    void setSize(Vec3 size);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    Vec3 localCenter() const override { return center_; }
    bool containsShapePoint(Vec3 point, Vec3 scale) const override;

private:
    Vec3 center_;
    Vec3 size_;
};

}  // namespace tw
