// LineRenderer: draws a line through its points, in world space or in its object's local
// space (then the line moves, turns and scales with the object). It is drawn while it is
// enabled on an active object and has two points or more.
#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace tw {

class RenderSystem;

class LineRenderer : public Component {
public:
    ~LineRenderer() override;

    // The points are world positions; when false, positions in the object's local space.
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // world units at the first point
    float endWidth = 0.1f;    // at the last point
    Color color = kColorWhite;

    // The same width all along.
    void setWidth(float width) { startWidth = endWidth = width; }

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Keeps the first points; new ones are at the origin. Asserts on a negative count.
    void setPositionCount(int count);
    // One point by index; asserts that the index is below positionCount().
    void setPosition(int index, Vec3 point);
    Vec3 position(int index) const;
    // Replaces every point.
    void setPositions(std::span<const Vec3> points);
    std::span<const Vec3> positions() const { return points_; }
    // The points in world space, as drawn.
    std::vector<Vec3> worldPositions() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    void worldPositionsInto(std::vector<Vec3>& out) const;
    LineStyle style() const { return {startWidth, endWidth, color}; }

    std::vector<Vec3> points_;
    RenderSystem* system_ = nullptr;  // while enabled on an active object
};

}  // namespace tw
