/*
 * Follows one press at a time for one element. read() is meant to be called each frame: it adopts
 * a press that begins on the element, reports it as Held by finger id, and lets go of it when it
 * ends or is cancelled. pressLandsOn() decides the adoption, and the position no longer matters
 * after that, so a finger may slide off and still be followed.
 */
#include "game/widgets/ui_press.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace tw {

bool pressLandsOn(GameObject& element, Vec2 screenPosition) {
    auto rect = ui::screenRect(element);
    if (!rect || !rect->contains(screenPosition)) return false;
    // The interface system exists once any canvas is on; without one nothing is on top.
    const auto* uiSystem = runtime().findSystem<ui::UiSystem>();
    GameObject* top = uiSystem ? uiSystem->hitTest(screenPosition) : nullptr;
    // With no press target on top, being inside the rectangle is enough.
    return !top || top == &element || top->transform().isChildOf(element.transform());
}

float uiPixelScale(const GameObject& element) {
    const auto* canvas = element.getComponentInParent<ui::Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

std::optional<UiPressEvent> UiPress::read(GameObject& element) {
    for (const Touch& press : runtime().system<InputSystem>().presses()) {
        if (!fingerId_) {
            if (press.phase != TouchPhase::Began || !pressLandsOn(element, press.position))
                continue;
            fingerId_ = press.fingerId;
            start_ = press.position;
            return UiPressEvent{UiPressEvent::Kind::Began, start_, press.position, press.fingerId};
        }
        if (press.fingerId != *fingerId_) continue;
        UiPressEvent event{UiPressEvent::Kind::Held, start_, press.position, press.fingerId};
        if (press.phase == TouchPhase::Ended) event.kind = UiPressEvent::Kind::Ended;
        if (press.phase == TouchPhase::Canceled) event.kind = UiPressEvent::Kind::Canceled;
        // The loop moves on without adopting the new press. If no other entry carries the id, the
        // old press is reported as Canceled below.
        if (press.phase == TouchPhase::Began) continue;  // a new press of a reused id
        // Released before the event is returned, so active() is already false while the caller
        // handles Ended or Canceled.
        if (event.kind != UiPressEvent::Kind::Held) fingerId_.reset();
        return event;
    }
    // The followed press is gone without an end (the input source was replaced).
    if (fingerId_) {
        const int finger = *fingerId_;
        fingerId_.reset();
        // The last position is not kept, so the start stands in for it and the movement reads as
        // zero.
        return UiPressEvent{UiPressEvent::Kind::Canceled, start_, start_, finger};
    }
    return std::nullopt;
}

}  // namespace tw
