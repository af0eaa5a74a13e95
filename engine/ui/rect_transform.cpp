/*
 * Works out an element's rectangle from its parent's, with the anchored position read from and
 * written to the transform itself.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace tw::ui {

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    const Vec3 p = transform().localPosition();
    transform().setLocalPosition({position.x, position.y, p.z});
}

void RectTransform::anchorToNearestEdges(Vec2 parentSize) {
    if (anchorMin != anchorMax) return;
    const Vec2 at = anchorMin * parentSize + anchoredPosition();
    Vec2 anchor;
    for (int axis = 0; axis < 2; ++axis) {
        // A parent with no extent gives no share to divide out, so that axis takes the middle.
        const float share = parentSize[axis] > 0.0f ? at[axis] / parentSize[axis] : 0.5f;
        anchor[axis] = share < 1.0f / 3.0f ? 0.0f : share > 2.0f / 3.0f ? 1.0f : 0.5f;
    }
    // With a parent 1280 wide, anchor 0.5 and position 500, the pivot is at 1140, a share of 0.89;
    // anchor 1 then needs position -140.
    setAnchoredPosition(at - anchor * parentSize);
    anchorMin = anchorMax = anchor;
}

Rect RectTransform::rectIn(const Rect& parent) const {
    const Vec2 lo = parent.min() + anchorMin * parent.size();
    const Vec2 hi = parent.min() + anchorMax * parent.size();
    // Anchors 0 and 1 in a width of 1280 with sizeDelta -40 give 1240; a centred pivot at position
    // 0 puts the corner at 20.
    const Vec2 size = hi - lo + sizeDelta;
    const Vec2 reference = lo + (hi - lo) * pivot;
    const Vec2 corner = reference + anchoredPosition() - pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace tw::ui
