// Transform: a scene object's pose (position, rotation, scale), its parent and ordered children.
// Local values are relative to the parent; world values are cached and recomputed on demand
// after any change above them in the hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tw {

class GameObject;

enum class Space { World = 0, Self = 1 };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // --- Local pose, relative to the parent (world pose for a root).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    // Inline, so that a quaternion passed in registers is not put back together in memory.
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        markDirty();
    }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }  // degrees [0,360)
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    // The whole local pose at once (the rotation normalised, as by setLocalRotation), the
    // world pose marked out of date once. Inline, for objects posed by the hundred each frame.
    void setLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
        localScale_ = scale;
        markDirty();
    }
    // The same for a pose whose rotation stays as it is.
    void setLocalPositionAndScale(const Vec3& position, const Vec3& scale) {
        localPosition_ = position;
        localScale_ = scale;
        markDirty();
    }

    // --- World pose.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }  // degrees in [0, 360)
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    // World scale, ignoring any shear from rotated non-uniform parents.
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    // --- Axes of the world rotation.
    Vec3 forward() const { return rotation() * kVecForward; }
    Vec3 right() const { return rotation() * kVecRight; }
    Vec3 up() const { return rotation() * kVecUp; }

    // --- Conversions between this transform's local space and world space.
    Vec3 transformPoint(Vec3 local) const;  // position, rotation and scale
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only; keeps length
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 transformVector(Vec3 local) const;  // rotation and scale
    Vec3 inverseTransformVector(Vec3 world) const;

    // --- Motion helpers.
    void translate(Vec3 delta, Space space = Space::Self);
    // Turns by Euler angles in degrees (z, then x, then y), about own or world axes.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);
    // Turns so that forward points at the target; up leans towards `worldUp`.
    void lookAt(Vec3 worldTarget, Vec3 worldUp = kVecUp);
    void lookAt(const Transform& target, Vec3 worldUp = kVecUp) {
        lookAt(target.position(), worldUp);
    }

    // --- Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents under `parent` (nullptr: make a root). With `worldPositionStays` the world
    // pose is kept and the local pose recomputed; otherwise the local pose is kept. A parent
    // that is this transform or one of its descendants is refused (asserts).
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // Child by index in order; asserts on an index out of range.
    Transform& child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path of names separated by '/'; nullptr when none.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Runtime;
    // Marks this transform's world pose and its descendants' out of date. A transform with
    // both parts out of date has descendants with both out of date, so the walk stops there.
    void markDirty() {
        if (!dirty_ || !rotationDirty_) markTreeDirty();
    }
    void markTreeDirty();
    void updateWorld() const;
    void updateRotation() const;
    void detachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};

    // The world matrix and the world rotation are brought up to date apart, each when first
    // read: many transforms only ever have their position read (the parts of a figure).
    mutable bool dirty_ = false;          // world_ is out of date
    mutable bool rotationDirty_ = false;  // worldRotation_ is out of date
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tw
