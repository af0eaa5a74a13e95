// Autopilot: plays the game when nobody is at the controls (headless runs, the play command
// before the window exists). It works only through the input system's scripted source, as a
// finger would: it taps the buttons on screen to go from the main menu through the level and
// weapon selection into the stored mission, closes the story, and plays each mode with the
// on-screen controls (the joystick, fire and drive buttons); after a mission it takes the
// popup's way on (next level, again, or the menu).
//
// With a mistake rate above 0 it errs as a child does: it reacts late to what it sees, misses
// turns and steers the wrong way at the wheel, fires late or at nothing, and drifts off the
// board's course. Its mistakes come from a generator of its own, so the game's random sequence
// is the same with and without them; at rate 0 that generator is never drawn from.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Runtime;
class GameObject;
class gameControler;

class Autopilot {
public:
    // `mistakes`: the chance, 0..1, of erring as a child does (clamped); `seed` seeds the
    // autopilot's own generator of mistakes (the run's --seed).
    explicit Autopilot(double mistakes = 0.0, std::uint32_t seed = 1);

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
    // At a look in play: may start a late reaction or a blunder (see Blunder).
    void maybeErr(double now);
    // A uniform number in [0, 1) from the autopilot's own generator.
    double draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

    // What it saw at its last look at the mission.
    struct Seen {
        Ref<gameControler> controller;
        Ref<GameObject> player, ball, ship, gun;  // the mode's own objects that are active
        Ref<GameObject> enemy;                    // the nearest enemy
        Ref<GameObject> gate;                     // the next gate of a course, or its finish
        bool hint = false;                        // the swipe-up hint is on screen
    };
    void see(Runtime& runtime);

    // A mistake under way: until `until` (unscaled seconds) the mode's controls are worked
    // wrongly -- the wheel or board turned the wrong way or not at all, the gun fired off its
    // target or held back, the feet walking off.
    struct Blunder {
        double until = 0.0;
        float sideways = 0.0f;  // -1..1: the wrong way it steers or aims
        bool holdBack = false;  // a missed turn or a late shot: it does nothing where it should
    };
    bool blundering(Runtime& runtime) const;

    double mistakes_ = 0.0;
    std::mt19937 rng_;
    Blunder blunder_;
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
