/*
 * Follows a press on this object, keeping its running offset in interface units, and on release
 * reports at most one horizontal swipe, left or right.
 */
#include "game/effects/drag_handler.h"

#include <cmath>

namespace tw {

void DragHandler::update() {
    auto event = press_.read(gameObject());
    if (!event) return;
    const float scale = uiPixelScale(gameObject());
    offset_ = (event->position - event->startPosition) / (scale > 0.0f ? scale : 1.0f);
    if (event->kind != UiPressEvent::Kind::Ended) {
        if (event->kind == UiPressEvent::Kind::Canceled) offset_ = Vec2{0.0f};
        return;
    }
    const Vec2 moved = offset_;
    offset_ = Vec2{0.0f};
    // An exact diagonal is no swipe: (50, 50) is dropped, while (50, 49) passes if minDistance
    // allows 50.
    if (std::fabs(moved.x) < minDistance || std::fabs(moved.x) <= std::fabs(moved.y)) return;
    if (moved.x < 0.0f) {
        onDragLeft.invoke();
    } else {
        onDragRight.invoke();
    }
}

void DragHandler::onDisable() {
    press_.reset();
    offset_ = Vec2{0.0f};
}

}  // namespace tw
