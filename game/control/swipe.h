// Swipe: recognises an upward swipe of the first touch or the primary mouse button. The travel
// of the current press is measured every frame; once it passes 50 pixels the press is taken
// (up, down or sideways), so one press yields at most one swipe, recognised before the finger
// lifts. Presses over on-screen buttons count as any other.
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
};

}  // namespace tw
