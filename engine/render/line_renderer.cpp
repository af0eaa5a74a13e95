/*
 * Stores a line's points and keeps the renderer listed in the RenderSystem between onEnable and
 * onDisable. The system sets system_ when it lists the renderer and clears it when it lets go, so
 * the destructor removes only a line that is still listed. Points stay as given; a local-space
 * line is transformed anew each time its world positions are asked for.
 */
#include "engine/render/line_renderer.h"

#include "engine/base/assert.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace tw {

LineRenderer::~LineRenderer() {
    if (system_) system_->remove(*this);
}

void LineRenderer::setPositionCount(int count) {
    TW_ASSERT(count >= 0, "a line renderer cannot have a negative number of points");
    points_.resize(static_cast<std::size_t>(count), Vec3{0.0f});
}

void LineRenderer::setPosition(int index, Vec3 point) {
    TW_ASSERT(index >= 0 && index < positionCount(), "line renderer point index out of range");
    points_[static_cast<std::size_t>(index)] = point;
}

Vec3 LineRenderer::position(int index) const {
    TW_ASSERT(index >= 0 && index < positionCount(), "line renderer point index out of range");
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::setPositions(std::span<const Vec3> points) {
    points_.assign(points.begin(), points.end());
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    std::vector<Vec3> out;
    worldPositionsInto(out);
    return out;
}

void LineRenderer::worldPositionsInto(std::vector<Vec3>& out) const {
    // The caller's vector is reused: clearing it keeps its capacity.
    out.clear();
    if (useWorldSpace) {
        out.assign(points_.begin(), points_.end());
        return;
    }
    const Mat4& toWorld = transform().localToWorldMatrix();
    // With w = 1 the matrix's translation applies as well.
    for (const Vec3& p : points_)
        out.emplace_back(toWorld * Vec4(p, 1.0f));
}

void LineRenderer::onEnable() {
    gameObject().scene().runtime().system<RenderSystem>().add(*this);
}

void LineRenderer::onDisable() {
    if (system_) system_->remove(*this);
}

}  // namespace tw
