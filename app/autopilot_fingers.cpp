/*
 * Turns the pilots' decisions into mouse and touch events scripted for the coming frames, and
 * keeps a record of what each finger is doing. look() must run first at every look: its time
 * stamps the presses and busy periods that follow. Holds persist from look to look, while taps and
 * swipes lift every finger and set a busy time that the caller has to honour.
 */
#include "app/autopilot_fingers.h"

#include "app/screen_view.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"

namespace tw {

namespace {

constexpr double kTapSettle = 0.4;  // seconds to let a tap's effect show before the next

int frameAfter(Runtime& runtime) {
    return runtime.time().frameCount() + 1;
}

ScriptedInput& script(Runtime& runtime) {
    return runtime.system<InputSystem>().scripted();
}

}  // namespace

void Fingers::look(double now) {
    now_ = now;
    regripping_ = 0;
}

bool Fingers::tap(Runtime& runtime, const ScreenView& view, std::string_view control) {
    const ShownControl* c = view.control(control);
    if (!c || !c->pressable) return false;
    liftAll(runtime);
    const int f = frameAfter(runtime);
    script(runtime).at(f).mouseDown(0, c->rect.center());
    script(runtime).at(f + 1).mouseUp(0);
    busyUntil_ = now_ + kTapSettle;
    return true;
}

void Fingers::hold(Runtime& runtime, const ScreenView& view, int finger, std::string_view control,
                   Vec2 offset) {
    const bool isDown = down(finger);
    // An empty name also differs from the held control, so this branch handles a plain release
    // too.
    if (isDown && control_[finger] != control) {
        // Off the old control first; the new one is pressed from the next look on.
        lift(runtime, finger);
        return;
    }
    if (control.empty() || regripping(finger)) return;
    // A finger already down keeps the centre it pressed, so its offset stays measured from there
    // even if the control moves or stops showing.
    Vec2 centre = centre_[finger];
    if (!isDown) {
        const ShownControl* c = view.control(control);
        if (!c || !c->pressable) return;
        centre = c->rect.center();
    }
    const int f = frameAfter(runtime);
    const Vec2 at = centre + offset;
    if (!isDown) {
        script(runtime).at(f).touchBegin(finger, centre);
        down_ |= 1 << finger;
        since_[finger] = now_;
        control_[finger] = std::string(control);
        centre_[finger] = centre;
        at_[finger] = centre;
    } else if (glm::length(at - at_[finger]) > 0.5f) {
        // Changes of half a pixel or less send no event.
        script(runtime).at(f).touchMove(finger, at);
        at_[finger] = at;
    }
}

void Fingers::lift(Runtime& runtime, int finger) {
    if (!down(finger)) return;
    script(runtime).at(frameAfter(runtime)).touchEnd(finger);
    down_ &= ~(1 << finger);
    control_[finger].clear();
}

void Fingers::liftAll(Runtime& runtime) {
    for (int i = 0; i < kCount; ++i)
        lift(runtime, i);
}

void Fingers::regrip(Runtime& runtime, int finger) {
    lift(runtime, finger);
    // Set after the lift, this bit makes hold() ignore the finger until look() clears it.
    regripping_ |= 1 << finger;
}

void Fingers::swipe(Runtime& runtime, Vec2 from, Vec2 travel, int moves) {
    liftAll(runtime);
    ScriptedInput& s = script(runtime);
    const int f = frameAfter(runtime);
    s.at(f).touchBegin(0, from);
    // With 4 moves and a travel of 100 pixels, the finger is at 25, 50, 75 and 100 on frames f+1
    // to f+4, and lifts on f+5.
    for (int i = 1; i <= moves; ++i)
        s.at(f + i).touchMove(0,
                              from + travel * (static_cast<float>(i) / static_cast<float>(moves)));
    s.at(f + moves + 1).touchEnd(0);
    busyUntil_ = now_ + kTapSettle;
}

}  // namespace tw
