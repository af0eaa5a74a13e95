// Swipe: recognises an upward swipe of a press: a touch, or the primary mouse button. The
// travel of the followed press is measured every frame; once it passes 50 pixels the press is
// taken (up, down or sideways), so one press yields at most one swipe, recognised before the
// finger lifts. A press that begins on the interface (anything there that takes presses: a
// stick, a button) is the interface's and never swipes, so pushing the on-screen stick is no
// swipe; the first press of a frame that begins elsewhere is followed until it lifts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class Swipe : public Behaviour {
public:
    // Travel in screen pixels that a press must pass (strictly) to be taken as a swipe.
    static constexpr float kSwipePixels = 50.0f;

    // True only in the frame in which an upward swipe was recognised.
    bool SwipeUp() const { return swipeUp; }
    // Travel of the followed press this frame, in pixels; (0, 0) when no press is followed
    // and in the frame a swipe was taken.
    Vec2 SwipeDelta() const { return swipeDelta; }
    // Forgets the followed press.
    void Reset();

    void update() override;

private:
    bool swipeUp = false;
    Vec2 startTouch{0.0f};
    Vec2 swipeDelta{0.0f};
    bool isDragging = false;
    int finger_ = 0;  // the followed press (InputSystem::presses' finger id)
};

}  // namespace tw
