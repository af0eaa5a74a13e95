// DesktopInput: SDL's events as the game's input. The mouse is the pointer (presses and
// drags), fingers are touches (several at once), and the keyboard stands in for the phone:
// every key of the Key list reaches the input system as that key (what each one does is the
// game's: its on-screen controls carry their keys), Escape is also the phone's back key, and
// Q and E tilt the phone left and right as well. P runs onPause. Keys go by their place on
// the keyboard (scancodes), so WASD works on every layout.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key.h"

namespace tw {

class LiveInput;

struct DesktopControls {
    float tiltG = 0.5f;  // sideways acceleration of a full tilt, units of standard gravity
    // Runs when P goes down, between frames (the game's pause); the key reaches the game too.
    std::function<void()> onPause;
};

class DesktopInput {
public:
    explicit DesktopInput(DesktopControls controls = {});

    // Feeds one event to `live`. `pixelScale` is drawable pixels per window unit (2 on a
    // doubled display), `screenWidth`/`screenHeight` the drawable size in pixels. Events that
    // are not input are ignored.
    void handle(const SDL_Event& event, LiveInput& live, float pixelScale, int screenWidth,
                int screenHeight);
    // Lets go of every key, button and finger held (the window lost focus).
    void releaseAll(LiveInput& live);

    // The game's key for an SDL scancode, if it has one.
    static std::optional<Key> keyFor(SDL_Scancode scancode);

private:
    void setKey(Key key, bool down, LiveInput& live);
    void updateTilt(LiveInput& live);

    DesktopControls controls_;
    bool held_[kKeyCount] = {};
    std::vector<SDL_FingerID> fingers_;
    bool mouseDown_[3] = {};
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
};

}  // namespace tw
