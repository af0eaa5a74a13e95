/*
 * Turns the press events of UiPress into page turns. While a press is held, update() keeps its
 * offset in reference pixels and claims the press once it counts as paging; the lift then picks
 * the callback from the sign of x.
 */
#include "game/widgets/drag_handler.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/pointer/pointer_system.h"
#include "engine/ui/ui_system.h"

namespace tw {

void DragHandler::update() {
    auto event = press_.read(gameObject());
    if (!event) return;
    if (event->kind == UiPressEvent::Kind::Began) {
        // Under no interface element the press may have gone to a scene object: it spins
        // that object instead of paging.
        const auto* pointer = runtime().findSystem<PointerSystem>();
        if (pointer && pointer->pressedObject(event->fingerId)) {
            // Forgetting the press is enough to ignore the rest of it, since read() picks up a
            // press only in its Began phase.
            press_.reset();
            return;
        }
    }
    const float scale = uiPixelScale(gameObject());
    // On a canvas at scale 2, a move from x 400 to x 200 gives -100, past the default 80, so
    // lifting there runs onDragLeft.
    offset_ = (event->position - event->startPosition) / (scale > 0.0f ? scale : 1.0f);
    if (event->kind == UiPressEvent::Kind::Canceled) {
        offset_ = Vec2{0.0f};
        return;
    }
    const bool paging =
        std::fabs(offset_.x) >= minDistance && std::fabs(offset_.x) > std::fabs(offset_.y);
    if (paging) {
        if (auto* ui = runtime().findSystem<ui::UiSystem>()) ui->takePress(event->fingerId);
    }
    if (event->kind != UiPressEvent::Kind::Ended) return;
    const Vec2 moved = offset_;
    // Cleared before the callbacks, so a listener that asks for dragOffset() reads zero.
    offset_ = Vec2{0.0f};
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
