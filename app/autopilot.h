// Autopilot: plays the game when nobody is at the controls (headless runs, the play command
// before the window exists). It works only through the input system's scripted source, as a
// finger would: it taps the buttons on screen to go from the main menu through the level and
// weapon selection into the stored mission, closes the story, and plays each mode with the
// on-screen controls (the joystick, fire and drive buttons); after a mission it takes the
// popup's way on (next level, again, or the menu).
#pragma once

#include <string_view>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Runtime;
class GameObject;
class gameControler;

class Autopilot {
public:
    // Before each frame: decides this frame's taps and holds.
    void beforeFrame(Runtime& runtime);
    // Lifts every finger it holds down (from the next frame).
    void letGo(Runtime& runtime) { releaseAll(runtime); }

private:
    bool tap(Runtime& runtime, std::string_view name);
    void menus(Runtime& runtime);
    void mission(Runtime& runtime, bool look);
    void onFoot(Runtime& runtime);
    void ride(Runtime& runtime);
    void boat(Runtime& runtime);
    void firstPerson(Runtime& runtime);
    // Holds finger `finger` on the named control (pressing it if not yet held).
    void hold(Runtime& runtime, int finger, std::string_view name, Vec2 offset = {0, 0});
    void releaseAll(Runtime& runtime);

    // What it saw at its last look at the mission.
    struct Seen {
        Ref<gameControler> controller;
        Ref<GameObject> player, ball, ship, gun;  // the mode's own objects that are active
        Ref<GameObject> enemy;                    // the nearest enemy
        Ref<GameObject> gate;                     // the next gate of a course, or its finish
        bool hint = false;                        // the swipe-up hint is on screen
    };
    void see(Runtime& runtime);

    Seen seen_;
    std::string heldName_[4];
    Vec2 heldCentre_[4]{};
    double busyUntil_ = 0.0;   // unscaled seconds: the last tap is still being answered
    double nextLook_ = 0.0;    // unscaled seconds: when it next looks at the screen
    double nextRegrip_ = 0.0;  // unscaled seconds: when every finger is lifted once
    int heldFingers_ = 0;      // bit i: finger i is down
    Vec2 heldAt_[4]{};
};

}  // namespace tw
