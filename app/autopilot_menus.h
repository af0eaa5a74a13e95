// MenuPilot: the autopilot between missions and over them (autopilot.h). From the main menu
// (Continue, else Play) through the level selection (the level it highlights when it shows no
// lock, else the highest open one, the other page looked at when the highlight is not on this
// one) and the weapon selection (the newest gun that shows no lock) into the mission; over a
// mission, the popups' ways on (rate, next level, the final menu, again, resume, skip, the
// story's Play), and wherever they show the grown-up's gate (closed: the autopilot is no
// grown-up) and the consent questions (accepted; a question to quit answered no). A popup's
// button is pressed only after a child's moment of looking at it: 0.6 to 1 s from the look
// that first sees the button, drawn from a generator of its own; the story's Play after the
// reading time it was given, if that is longer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

#include "app/autopilot_kit.h"

namespace tw {

class Fingers;

// What the screen is, by what shows on it.
enum class Screen { MainMenu, LevelSelection, WeaponSelection, Mission };
Screen screenOf(const ScreenView& view);

class MenuPilot {
public:
    // `seed` seeds the moments of looking at popups (the run's --seed); `readingSeconds` is
    // how long it reads a mission's story before it presses Play (unscaled seconds).
    explicit MenuPilot(std::uint32_t seed, double readingSeconds = 0.0);

    // The first of `buttons` that shows and can be pressed: tapped once it has been looked at
    // a moment, the fingers lifted meanwhile. True while one shows (waiting or tapped).
    bool pressPopup(const Glance& g, Fingers& fingers, std::initializer_list<const char*> buttons);
    // Over a mission: the way on from a decided mission or an open panel. True when one shows.
    bool popups(const Glance& g, Fingers& fingers);
    // At each look: what it was doing on a screen it has left is forgotten.
    void onScreen(Screen screen);
    // On a menu screen: the next tap towards a mission.
    void play(const Glance& g, Fingers& fingers, Screen screen);

private:
    void levelSelection(const Glance& g, Fingers& fingers);
    void weaponSelection(const Glance& g, Fingers& fingers);

    // The popup button it is reading: the look that last saw it, and when it presses it.
    std::mt19937 popupLooks_;
    double reading_ = 0.0;  // seconds on the story panel before Play
    std::string popupSeen_;
    long popupSeenAtLook_ = -2;
    double popupPressAt_ = 0.0;
    // The level selection: pages looked at; the weapon selection: the gun it settled on.
    bool pagedRight_ = false, pagedBack_ = false;
    int gunsTried_ = 0;
    bool gunSettled_ = false;
};

}  // namespace tw
