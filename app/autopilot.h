// Autopilot: plays the game when nobody is at the controls (headless runs, the play command
// without a display) as a child would: it looks at the screen (ScreenView: the controls, texts
// and bars shown, the things drawn in the view) about twelve times a second and acts only
// through the input system's scripted source, as fingers would -- taps on the buttons shown,
// holds on the on-screen sticks and buttons, swipes. It goes from the main menu through the
// level selection (the highest level whose button shows no lock) and the weapon selection
// (the newest gun that shows no lock) into the mission, closes the story, plays each mode
// from what it sees, and after a mission takes the popup's way on (next level, again, or the
// menu). A popup's button it presses only after a child's moment of looking at the popup
// (0.6 to 1 s from the look that first sees the button), the story's Play after the reading
// time it was given, if longer. It reads nothing of the game's own state.
//
// With a mistake rate above 0 it errs as a child does: it reacts late to what it sees, misses
// turns and steers the wrong way at the wheel, fires late or at nothing, and drifts off the
// board's course. Its mistakes come from a generator of its own, so the game's random sequence
// is the same with and without them; at rate 0 that generator is never drawn from.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "app/screen_view.h"
#include "engine/core/math.h"

namespace tw {

class Runtime;

class Autopilot {
public:
    // `mistakes`: the chance, 0..1, of erring as a child does (clamped); `seed` seeds the
    // autopilot's own generator of mistakes (the run's --seed); `readingSeconds`: how long it
    // reads a mission's story before it presses Play (unscaled seconds; 0: a child's usual
    // moment, as at any popup).
    explicit Autopilot(double mistakes = 0.0, std::uint32_t seed = 1, double readingSeconds = 0.0);

    // Before each frame: looks at the screen when it is time and decides the taps and holds.
    void beforeFrame(Runtime& runtime);
    // Lifts every finger it holds down (from the next frame).
    void letGo(Runtime& runtime) { releaseAll(runtime); }

private:
    // Taps the centre of the named control when it shows and can be pressed.
    bool tap(Runtime& runtime, const ScreenView& view, std::string_view name);
    void menus(Runtime& runtime, const ScreenView& view);
    void levelSelection(Runtime& runtime, const ScreenView& view);
    void weaponSelection(Runtime& runtime, const ScreenView& view);
    bool popups(Runtime& runtime, const ScreenView& view);
    // The first of `buttons` that shows and can be pressed: tapped once the popup has been
    // looked at a moment since the button showed; true while one shows (waiting or tapped).
    bool pressPopup(Runtime& runtime, const ScreenView& view,
                    std::initializer_list<const char*> buttons);
    void onFoot(Runtime& runtime, const ScreenView& view);
    void ride(Runtime& runtime, const ScreenView& view);
    void boat(Runtime& runtime, const ScreenView& view);
    void gun(Runtime& runtime, const ScreenView& view);
    // Holds finger `finger` on the named control, `offset` pixels from its centre (pressing it
    // if not yet held); an empty name lifts the finger.
    void hold(Runtime& runtime, const ScreenView& view, int finger, std::string_view name,
              Vec2 offset = {0, 0});
    void lift(Runtime& runtime, int finger);
    void releaseAll(Runtime& runtime);
    // A swipe up with finger 0 from `from`, over the next few frames.
    void swipeUp(Runtime& runtime, Vec2 from);
    // At a look in play: may start a late reaction or a blunder (see Blunder).
    void maybeErr(double now);
    // A uniform number in [0, 1) from the autopilot's own generator.
    double draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

    // A mistake under way: until `until` (unscaled seconds) the mode's controls are worked
    // wrongly -- the wheel or board turned the wrong way or not at all, the gun fired off its
    // target or held back, the feet walking off.
    struct Blunder {
        double until = 0.0;
        float sideways = 0.0f;  // -1..1: the wrong way it steers or aims
        bool holdBack = false;  // a missed turn or a late shot: it does nothing where it should
    };
    bool blundering() const { return now_ < blunder_.until; }

    double mistakes_ = 0.0;
    double reading_ = 0.0;  // seconds on the story panel before Play
    std::mt19937 rng_;
    Blunder blunder_;
    double now_ = 0.0;         // unscaled seconds at this look
    double busyUntil_ = 0.0;   // unscaled seconds: the last tap is still being answered
    double nextLook_ = 0.0;    // unscaled seconds: when it next looks at the screen
    std::string heldName_[4];  // the control each finger is on
    Vec2 heldCentre_[4]{};
    Vec2 heldAt_[4]{};
    int heldFingers_ = 0;    // bit i: finger i is down
    double heldSince_[4]{};  // unscaled seconds: when each finger went down
    int regripping_ = 0;     // bit i: finger i let go at this look, to press again at the next
    long looks_ = 0;         // looks at the screen so far
    // The popup button it is reading: the look that last saw it, and when it presses it. The
    // moments come from a generator of their own, so the mistakes run as they did.
    std::mt19937 popupLooks_;
    std::string popupSeen_;
    long popupSeenAtLook_ = -2;
    double popupPressAt_ = 0.0;
    // The level selection: pages looked at; the weapon selection: the gun it settled on.
    bool pagedRight_ = false, pagedBack_ = false;
    int gunsTried_ = 0;
    bool gunSettled_ = false;
    // The wheel: seconds the gas has been held since the boat last slowed (how fast it feels).
    double gasSince_ = -1.0;
    double brakeSince_ = -1.0;
    // Progress towards the boat's goal: the nearest it came, when, and a back-off under way.
    std::string goal_;
    float closest_ = 1e6f;
    double progressAt_ = -1.0;
    double backOffUntil_ = 0.0;
    // When an enemy was last seen at the wheel, and on which side: -1 left, 1 right.
    double enemySeenAt_ = -1e9;
    float enemySide_ = 1.0f;
    // The machine gun: firing a burst (until the heat bar fills), or letting it cool.
    bool cooling_ = false;
    // When the search for something to aim at began (no target in view), and the side of the
    // screen where the last target showed.
    double searching_ = -1.0;
    float lastSide_ = 1.0f;
    // Which way to turn the view while searching: -1 left, 1 right.
    float searchTurn();
};

}  // namespace tw
