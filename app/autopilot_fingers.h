// Fingers: the autopilot's hand on the touch screen. Everything it does goes through the input
// system's scripted source from the next frame on, as a person's fingers would: a tap on a
// control's centre, a finger held on a control (and moved on it, as on a stick), a finger
// lifted, a swipe. It remembers which finger is on which control and since when.
//
//   Fingers fingers;
//   fingers.look(now);                                 // at each look at the screen
//   fingers.hold(runtime, view, 1, "joystick", {0, 90}); // finger 1 pushes the stick up
//   fingers.tap(runtime, view, "PlayBtn");             // all fingers lift, then a tap
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tw {

class Runtime;
struct ScreenView;

class Fingers {
public:
    static constexpr int kCount = 4;

    // At each look: the time (unscaled seconds) the look is taken at; regrips of the last look
    // are over.
    void look(double now);

    // Taps the centre of the named control when it shows and can be pressed, lifting every
    // finger first; the hand is then busy a moment while the tap is answered. False when the
    // control is not there to press.
    bool tap(Runtime& runtime, const ScreenView& view, std::string_view control);
    // Holds `finger` on the named control, `offset` pixels from its centre: pressed at the
    // control's centre when not yet down, moved there at a later look. A finger on another
    // control is lifted first (the new one is pressed from the next look on); an empty name
    // lifts it.
    void hold(Runtime& runtime, const ScreenView& view, int finger, std::string_view control,
              Vec2 offset = {0.0f, 0.0f});
    void lift(Runtime& runtime, int finger);
    void liftAll(Runtime& runtime);
    // Lets `finger` go at this look, to be pressed again from the next one (hold() does
    // nothing with it until then).
    void regrip(Runtime& runtime, int finger);
    // A swipe with finger 0 from `from` by `travel` pixels over `moves` frames of moving, every
    // finger lifted first; the hand is then busy a moment.
    void swipe(Runtime& runtime, Vec2 from, Vec2 travel, int moves = 4);

    bool down(int finger) const { return (down_ >> finger) & 1; }
    // The control `finger` is held on; empty when it is up.
    const std::string& on(int finger) const { return control_[finger]; }
    // Unscaled seconds since `finger` went down.
    double heldFor(int finger) const { return now_ - since_[finger]; }
    bool regripping(int finger) const { return (regripping_ >> finger) & 1; }

    // Unscaled seconds until which the hand is busy: a tap's answer, or a wait the pilot chose.
    double busyUntil() const { return busyUntil_; }
    void busyUntil(double seconds) { busyUntil_ = seconds; }

private:
    double now_ = 0.0;
    double busyUntil_ = 0.0;
    std::string control_[kCount];
    Vec2 centre_[kCount]{};
    Vec2 at_[kCount]{};
    double since_[kCount]{};
    int down_ = 0;        // bit i: finger i is down
    int regripping_ = 0;  // bit i: finger i let go at this look, to press again at the next
};

}  // namespace tw
