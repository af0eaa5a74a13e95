/*
 * Keeps the poses of a tree of transforms. Setters store local values and flag the subtree out of
 * date; readers rebuild the world matrix or world rotation when asked, which first brings the
 * ancestors they depend on up to date. World-space setters convert their argument into the
 * parent's space and go through the local setters. Hierarchy edits keep a child's parent link and
 * its parent's ordered child list in step, then call noteHierarchyChanged.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/hierarchy_version.h"

namespace tw {

void Transform::markTreeDirty() {
    // A clean transform's descendants may be clean too, so walk them; a dirty one's
    // descendants were marked when it became dirty.
    dirty_ = true;
    rotationDirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::updateWorld() const {
    if (!dirty_) return;
    // The local matrix translate * rotate * scale is the rotation's columns scaled, with the
    // position as the last column; and every world matrix is affine (its last row 0, 0, 0, 1).
    // So both are composed column by column here instead of by three general 4x4 products:
    // the same sums in the same order, without the terms that are multiplied by zero.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Vec3 axes[3] = {r[0] * localScale_.x, r[1] * localScale_.y, r[2] * localScale_.z};
    if (parent_) {
        // Reading through the accessor updates the parent first, recursing up to the nearest clean
        // ancestor. A clean matrix therefore has clean matrices above it, which markDirty's early
        // stop relies on.
        const Mat4& p = parent_->localToWorldMatrix();
        for (int i = 0; i < 3; ++i)
            world_[i] = p[0] * axes[i].x + p[1] * axes[i].y + p[2] * axes[i].z;
        // Only this column adds p[3], as a position has w = 1 and the axes have w = 0. With a
        // parent at x = 10 scaled by 2, local x = 3 gives 3 * 2 + 10 = 16.
        world_[3] =
            p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3];
    } else {
        for (int i = 0; i < 3; ++i)
            world_[i] = Vec4(axes[i], 0.0f);
        world_[3] = Vec4(localPosition_, 1.0f);
    }
    dirty_ = false;
}

// Composes rotations alone, so scale never enters; normalising keeps rounding errors from building
// up down a deep chain.
void Transform::updateRotation() const {
    worldRotation_ =
        parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    updateWorld();
    return world_;
}

// Inverted anew on each call, not cached; to convert many points, keep the result.
Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    if (rotationDirty_) updateRotation();
    return worldRotation_;
}

// World rotation is parent * local, so the parent's inverse must be multiplied on the left.
void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::transformDirection(Vec3 local) const {
    return rotation() * local;
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

Vec3 Transform::transformVector(Vec3 local) const {
    // With w = 0 the translation column drops out.
    return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}

Vec3 Transform::inverseTransformVector(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 0.0f));
}

// Space::Self turns the delta but does not scale it, so its length is in world units.
void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat r = quatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat r = angleAxis(degrees, axis);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    Quat r = angleAxis(degrees, worldAxis);
    // Turns the offset from the point: around the origin, 180 degrees about y takes (1, 0, 0) to
    // (-1, 0, 0).
    setPosition(worldPoint + r * (position() - worldPoint));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 d = worldTarget - position();
    if (glm::length(d) < 1e-6f) return;  // nothing to face
    setRotation(lookRotation(d, worldUp));
}

// Leaves the cached world pose as it was, so a caller that goes on using the transform must mark
// it dirty, as setParent does.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    noteHierarchyChanged();
}

// The walk starts at this transform, so it counts as a child of itself; setParent's assert needs
// that.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    TW_ASSERT(!parent || !parent->isChildOf(*this),
              "a transform cannot become a child of itself or its descendants");
    // The world pose has to be read while the old parent is still linked.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    noteHierarchyChanged();
    // With one flag clear, markDirty cannot stop early and walks the descendants.
    dirty_ = false;
    markDirty();
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 3 becomes local 2. Where the parent's scale is 0,
        // the world value is taken as it is, avoiding a division by zero.
        setLocalScale({ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                       ps.z != 0 ? s.z / ps.z : s.z});
    }
    // Comes last, so the owner sees the final parent and pose.
    owner_.parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed search below one child goes on to the next of the same name, so "a/b" is found
        // even if only the second "a" has a "b".
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform& Transform::child(int index) const {
    TW_ASSERT(index >= 0 && index < childCount(), "child index out of range");
    return *children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so size() is the last place: of 4 children, index 9 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    noteHierarchyChanged();
}

}  // namespace tw
