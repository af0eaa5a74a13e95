/*
 * Follows one press by its finger id and turns its travel into a flag that lasts one frame. The
 * order inside update matters: a lifted press is dropped, a new one may be picked up, and only
 * then is the travel measured and judged.
 */
#include "game/control/swipe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace tw {

namespace {

bool onTheInterface(Vec2 position) {
    const auto* interface = runtime().findSystem<ui::UiSystem>();
    return interface && interface->hitTest(position);
}

}  // namespace

void Swipe::Reset() {
    startTouch = Vec2(0.0f);
    swipeDelta = Vec2(0.0f);
    isDragging = false;
}

void Swipe::update() {
    swipeUp = false;
    const std::vector<Touch>& presses = runtime().system<InputSystem>().presses();
    const auto followed = [&]() {
        return std::find_if(presses.begin(), presses.end(),
                            [&](const Touch& p) { return p.fingerId == finger_; });
    };

    if (isDragging) {
        const auto press = followed();
        if (press == presses.end() || press->phase == TouchPhase::Ended ||
            press->phase == TouchPhase::Canceled) {
            Reset();
        }
    }
    // Not an else branch, so a press beginning in the frame the followed one ends is picked up at
    // once.
    if (!isDragging) {
        for (const Touch& press : presses) {
            // Taking only Began keeps a finger that has already swiped, and is still down, from
            // being followed again.
            if (press.phase != TouchPhase::Began || onTheInterface(press.position)) continue;
            isDragging = true;
            finger_ = press.fingerId;
            startTouch = press.position;
            break;
        }
    }

    swipeDelta = Vec2(0.0f);
    if (isDragging) {
        if (const auto press = followed(); press != presses.end())
            swipeDelta = press->position - startTouch;
    }

    // Travel (30, 45) is about 54 pixels long and counts as up; (45, 30) is just as long but only
    // uses up the press.
    if (glm::length(swipeDelta) > kSwipePixels) {
        // An exact diagonal counts as up.
        if (swipeDelta.y > 0.0f && std::fabs(swipeDelta.x) <= std::fabs(swipeDelta.y))
            swipeUp = true;
        // Leaves swipeUp set; the next update clears it.
        Reset();
    }
}

}  // namespace tw
