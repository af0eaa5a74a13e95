#include "app/autopilot.h"

#include "engine/core/runtime.h"

// The autopilot decides from the screen alone: its files (app/autopilot*) and
// app/screen_view.* include nothing of game/ or kits/ (scripts/check-includes holds them to
// it).

namespace tw {

namespace {

constexpr double kLookSeconds = 0.08;  // seconds between two looks at the screen

}  // namespace

Autopilot::Autopilot(double mistakes, std::uint32_t seed, double readingSeconds)
    : mistakes_(mistakes, seed), menus_(seed, readingSeconds) {}

void Autopilot::beforeFrame(Runtime& runtime) {
    const double now = runtime.time().realtimeExact();
    if (now < fingers_.busyUntil() || now < nextLook_) return;
    nextLook_ = now + kLookSeconds;
    ++looks_;
    fingers_.look(now);
    const ScreenView view = lookAtScreen(runtime);
    const Glance g{runtime, view, now, looks_};
    // A link asked for a grown-up's check, whose popup covers everything: the autopilot is no
    // grown-up, so it closes it and plays on.
    if (menus_.pressPopup(g, fingers_, {"gateClose"})) return;
    // The consent questions first, wherever they show; a question to quit is answered no.
    if (menus_.pressPopup(g, fingers_, {"acceptBtn", "consentYesBtn", "NoBtn"})) return;
    const Screen screen = screenOf(view);
    menus_.onScreen(screen);
    if (screen != Screen::Mission) {
        fingers_.liftAll(runtime);
        menus_.play(g, fingers_, screen);
        return;
    }
    if (menus_.popups(g, fingers_)) return;
    if (const auto lateUntil = mistakes_.atLook(now, kLookSeconds)) {
        fingers_.busyUntil(*lateUntil);
        return;  // reacting late
    }
    play(g);
}

void Autopilot::play(const Glance& g) {
    // The mode shows in its controls; nothing to play while they are covered.
    const ScreenView& view = g.view;
    if (view.canPress("aimStick")) {
        gun_.aim(g, fingers_, mistakes_, lookout_);
    } else if (view.canPress("gasBtn")) {
        boat_.drive(g, fingers_, mistakes_);
    } else if (view.canPress("joystick")) {
        const ShownThing* own = view.nearest(Look::Own);
        if (own && own->name == "rollingBall")
            onFoot_.ride(g, fingers_, mistakes_);
        else
            onFoot_.walk(g, fingers_, mistakes_, lookout_);
    } else {
        fingers_.liftAll(g.runtime);
        lookout_.stop();
    }
}

}  // namespace tw
