// Autopilot: plays the game when nobody is at the controls (headless runs, the play command
// without a display) as a child would: it looks at the screen (ScreenView: the controls, texts
// and bars shown, the things drawn in the view) about twelve times a second and acts only
// through the input system's scripted source, as fingers would (Fingers: taps on the buttons
// shown, holds on the on-screen sticks and buttons, swipes). It reads nothing of the game's
// own state.
//
// At each look it hands the screen to the pilot of what shows: the menus' pilot on the menus
// and over a mission's popups (autopilot_menus.h), else the pilot of the mode whose controls
// show -- on foot or on the board (autopilot_on_foot.h), at the wheel (autopilot_boat.h), at
// the machine gun (autopilot_gun.h). Each pilot keeps its own state for the whole run; the
// fingers, the mistakes and the lookout for a target gone from view (autopilot_kit.h) are
// shared.
//
// With a mistake rate above 0 it errs as a child does: it reacts late to what it sees, misses
// turns and steers the wrong way at the wheel, fires late or at nothing, and drifts off the
// board's course. Its mistakes come from a generator of its own, so the game's random sequence
// is the same with and without them; at rate 0 that generator is never drawn from.
//
//   Autopilot pilot(0.3, seed);
//   pilot.beforeFrame(runtime);   // before each frame
//   runtime.step(1 / 50.0f);
#pragma once

#include <cstdint>

#include "app/autopilot_boat.h"
#include "app/autopilot_fingers.h"
#include "app/autopilot_gun.h"
#include "app/autopilot_kit.h"
#include "app/autopilot_menus.h"
#include "app/autopilot_on_foot.h"

namespace tw {

class Runtime;

class Autopilot {
public:
    // `mistakes`: the chance, 0..1, of erring as a child does (clamped); `seed` seeds the
    // autopilot's own generators of mistakes and moments (the run's --seed);
    // `readingSeconds`: how long it reads a mission's story before it presses Play (unscaled
    // seconds; 0: a child's usual moment, as at any popup).
    explicit Autopilot(double mistakes = 0.0, std::uint32_t seed = 1, double readingSeconds = 0.0);

    // Before each frame: looks at the screen when it is time and decides the taps and holds.
    void beforeFrame(Runtime& runtime);
    // Lifts every finger it holds down (from the next frame).
    void letGo(Runtime& runtime) { fingers_.liftAll(runtime); }

private:
    // In a mission: the pilot of the mode whose controls show.
    void play(const Glance& g);

    Fingers fingers_;
    Mistakes mistakes_;
    Lookout lookout_;
    MenuPilot menus_;
    OnFootPilot onFoot_;
    BoatPilot boat_;
    GunPilot gun_;
    double nextLook_ = 0.0;  // unscaled seconds: when it next looks at the screen
    long looks_ = 0;         // looks at the screen so far
};

}  // namespace tw
