/*
 * Measures the travel of one press and turns it into a one-frame flag. Mouse and touch share the
 * start point and dragging state; touch is read second, so it wins when both report in a frame.
 */
#include "game/control/swipe.h"

#include <cmath>

#include "engine/input/input.h"

namespace tw {

void Swipe::Reset() {
    startTouch = Vec2(0.0f);
    swipeDelta = Vec2(0.0f);
    isDragging = false;
}

void Swipe::update() {
    swipeUp = false;

    if (Input::getMouseButtonDown(0)) {
        isDragging = true;
        startTouch = Input::mousePosition();
    } else if (Input::getMouseButtonUp(0)) {
        Reset();
    }

    const bool touching = Input::touchCount() > 0;
    if (touching) {
        const Touch first = Input::getTouch(0);
        if (first.phase == TouchPhase::Began) {
            isDragging = true;
            startTouch = first.position;
        } else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) {
            Reset();
        }
    }

    swipeDelta = Vec2(0.0f);
    if (isDragging) {
        if (touching)
            swipeDelta = Input::getTouch(0).position - startTouch;
        else if (Input::getMouseButton(0))
            swipeDelta = Input::mousePosition() - startTouch;
    }

    // Travel of (30, 45) is about 54 pixels and counts as up; (45, 30) ends the press without
    // setting the flag.
    if (glm::length(swipeDelta) > kSwipePixels) {
        // An exact diagonal counts as up.
        if (swipeDelta.y > 0.0f && std::fabs(swipeDelta.x) <= std::fabs(swipeDelta.y))
            swipeUp = true;
        // swipeUp outlives this reset until the next update clears it.
        Reset();
    }
}

}  // namespace tw
