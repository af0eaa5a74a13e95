// RectTransform: where an interface element sits inside its parent's rectangle, in reference
// pixels of its canvas (see Canvas). The anchors mark a point or an area of the parent's
// rectangle as fractions from 0 to 1; the pivot is the element's own point that the anchored
// position places, relative to the anchors' reference point. The anchored position is the
// transform's local x and y, so tweens of the local position move elements; the local scale
// scales the element and everything under it about the pivot. Rotation is not used.
//
// An object under a canvas without a RectTransform covers its parent's rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace tw::ui {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // The size when the anchors meet; otherwise added to the size of the anchored area.
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);

    // This element's rectangle given its parent's, both in the parent's layout space, before
    // the element's scale.
    Rect rectIn(const Rect& parent) const;

    // Anchors the element to the edge or corner of its parent that it lies nearest to, without
    // moving it in a parent of `parentSize` (reference pixels): along each axis, an element
    // whose pivot lies in the parent's first third is anchored to the low edge (left, bottom),
    // in the last third to the high edge, in between to the middle. The distance to that edge
    // is kept as the parent grows, so controls stay in their corners on wider or taller
    // screens. An element stretched over an area (its anchors apart) is left as it is.
    void anchorToNearestEdges(Vec2 parentSize);
};

}  // namespace tw::ui
