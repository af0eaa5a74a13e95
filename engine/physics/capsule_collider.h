// CapsuleCollider: a cylinder with round ends along one local axis. `height` is the full length
// including both ends; it is never less than twice the radius.
#pragma once

#include "engine/physics/collider.h"

namespace tw {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

struct CapsuleColliderDef {
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
    bool isTrigger = false;
};

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(const CapsuleColliderDef& def = {});

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    Vec3 localCenter() const override { return center_; }
    bool containsShapePoint(Vec3 point, Vec3 scale) const override;

private:
    // Radius and half the distance between the end centres, after scaling.
    void scaled(Vec3 scale, float& radius, float& halfSpine) const;

    Vec3 center_;
    float radius_;
    float height_;
    CapsuleDirection direction_;
};

}  // namespace tw
