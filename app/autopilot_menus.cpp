#include "app/autopilot_menus.h"

#include <algorithm>
#include <string_view>

#include "app/autopilot_fingers.h"

namespace tw {

namespace {

// A child reads a popup before pressing its button: this many unscaled seconds from when the
// button first shows, drawn from a generator of its own (salted apart from the mistakes).
constexpr double kPopupLookMin = 0.6, kPopupLookMax = 1.0;
constexpr std::uint32_t kPopupLookSeedSalt = 0x85ebca6bu;

}  // namespace

Screen screenOf(const ScreenView& view) {
    if (view.control("PlayLevelBtn")) return Screen::LevelSelection;
    if (view.control("SelectBtn")) return Screen::WeaponSelection;
    if (view.control("PlayBtn") || view.control("ContinueBtn") || view.shows("consentText"))
        return Screen::MainMenu;
    return Screen::Mission;
}

MenuPilot::MenuPilot(std::uint32_t seed, double readingSeconds)
    : popupLooks_(seed ^ kPopupLookSeedSalt), reading_(std::max(readingSeconds, 0.0)) {}

bool MenuPilot::pressPopup(const Glance& g, Fingers& fingers,
                           std::initializer_list<const char*> buttons) {
    for (const char* name : buttons) {
        if (!g.view.canPress(name)) continue;
        // Newly shown (not the button it saw at the look before): it reads the popup first.
        if (name != popupSeen_ || popupSeenAtLook_ != g.number - 1) {
            popupSeen_ = name;
            popupPressAt_ = g.now + std::uniform_real_distribution<double>(
                                        kPopupLookMin, kPopupLookMax)(popupLooks_);
            // The story is read for as long as asked (the moment above is drawn all the
            // same, so that the later popups come at the moments they would have).
            if (name == std::string_view("StoryPlayBtn"))
                popupPressAt_ = std::max(popupPressAt_, g.now + reading_);
        }
        popupSeenAtLook_ = g.number;
        if (g.now < popupPressAt_) {
            fingers.liftAll(g.runtime);
            return true;
        }
        popupSeen_.clear();
        return fingers.tap(g.runtime, g.view, name);
    }
    return false;
}

bool MenuPilot::popups(const Glance& g, Fingers& fingers) {
    return pressPopup(g, fingers,
                      {"RateBtn", "NextLevelBtn", "FinalMenuBtn", "GameOverRestartBtn",
                       "TimeUpRestartBtn", "ResumeBtn", "SkipBtn", "StoryPlayBtn"});
}

void MenuPilot::onScreen(Screen screen) {
    if (screen != Screen::LevelSelection) pagedRight_ = pagedBack_ = false;
    if (screen != Screen::WeaponSelection) gunsTried_ = 0, gunSettled_ = false;
}

void MenuPilot::play(const Glance& g, Fingers& fingers, Screen screen) {
    if (g.view.control("loadingText") || g.view.shows("loadingText")) return;  // on its way
    switch (screen) {
        case Screen::MainMenu:
            if (fingers.tap(g.runtime, g.view, "ContinueBtn")) return;
            fingers.tap(g.runtime, g.view, "PlayBtn");
            return;
        case Screen::LevelSelection:
            levelSelection(g, fingers);
            return;
        case Screen::WeaponSelection:
            weaponSelection(g, fingers);
            return;
        case Screen::Mission:
            return;
    }
}

// The level to play: the one the selection highlights (the player's next level) when its
// button shows no lock; with none highlighted, the highest level whose button shows no lock.
// The other page is looked at when the highlight is not on this one.
void MenuPilot::levelSelection(const Glance& g, Fingers& fingers) {
    const ScreenView& view = g.view;
    int open = 0, shownLevels = 0, highlighted = 0;
    for (int level = 1; level <= 8; ++level) {
        const std::string n = std::to_string(level);
        const ShownControl* b = view.control("level" + n + "Btn");
        if (!b) continue;
        if (!b->pressable) return;  // the buttons are still sliding in over each other
        ++shownLevels;
        if (view.shows("lock" + n)) continue;
        open = level;
        if (view.shows("highlight" + n)) highlighted = level;
    }
    if (shownLevels == 0) return;
    if (highlighted) {
        fingers.tap(g.runtime, view, "PlayLevelBtn");
        return;
    }
    if (!pagedRight_ && view.canPress("rightBtn")) {
        pagedRight_ = true;
        fingers.tap(g.runtime, view, "rightBtn");
        return;
    }
    if (open == 0) {
        if (!pagedBack_) {
            pagedBack_ = true;
            fingers.tap(g.runtime, view, "leftBtn");
        }
        return;
    }
    fingers.tap(g.runtime, view, "level" + std::to_string(open) + "Btn");
}

// The newest gun that shows no lock: it pages on ("leftBtn" brings the next gun) until a
// locked one shows, steps back to the last open one and selects it.
void MenuPilot::weaponSelection(const Glance& g, Fingers& fingers) {
    const ScreenView& view = g.view;
    const bool locked = view.shows("gunLock") || view.shows("warning2") || view.shows("warning3");
    if (locked) {
        gunSettled_ = true;
        if (fingers.tap(g.runtime, view, "rightBtn")) fingers.busyUntil(g.now + 1.0);
        return;
    }
    if (!gunSettled_ && gunsTried_ < 2 && view.canPress("leftBtn")) {
        ++gunsTried_;
        // The next gun turns onto the stand before its lock shows.
        if (fingers.tap(g.runtime, view, "leftBtn")) fingers.busyUntil(g.now + 1.0);
        return;
    }
    // The celebration, then the load.
    if (fingers.tap(g.runtime, view, "SelectBtn")) fingers.busyUntil(g.now + 3.0);
}

}  // namespace tw
