#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"

// The autopilot decides from the screen alone: this file and app/screen_view.* include
// nothing of game/ or kits/ (scripts/check-includes holds them to it).

namespace tw {

namespace {

constexpr double kTapSettle = 0.4;     // seconds to let a tap's effect show before the next
constexpr double kLookSeconds = 0.08;  // seconds between two looks at the screen
constexpr float kStick = 90.0f;        // pixels of a full push on a stick
// Mistakes at rate 1: a late reaction starts at a look with this chance and lasts this long;
// a blunder starts with this chance per second of play and lasts this long.
constexpr double kLateChancePerLook = 0.08;
constexpr double kLateMin = 0.3, kLateMax = 1.0;
constexpr double kBlundersPerSecond = 0.6;
constexpr double kBlunderMin = 0.8, kBlunderMax = 2.5;
// Mixed into the run's seed so the mistakes do not follow the game's own sequence.
constexpr std::uint32_t kMistakeSeedSalt = 0x9e3779b9u;
// A child reads a popup before pressing its button: this many unscaled seconds from when the
// button first shows, drawn from a generator of its own (salted apart from the mistakes).
constexpr double kPopupLookMin = 0.6, kPopupLookMax = 1.0;
constexpr std::uint32_t kPopupLookSeedSalt = 0x85ebca6bu;
// The machine gun fires in bursts: it stops when the heat bar shows this full, and fires
// again once it has cooled to the second mark.
constexpr float kHeatStop = 0.85f, kHeatResume = 0.3f;
constexpr float kPi = 3.14159265f;
// At the wheel: an enemy boat lost from view is looked for on the side where it went for
// this long.
constexpr double kEnemyLostSeconds = 4.0;
// At the wheel: metres from an enemy boat within which it slows down, and within which the
// wheel is left alone, for the gunner. (Level 2's patrols are beaten narrowly: these were the
// best of a few tried over seeds and start delays.)
constexpr float kSlowNearEnemy = 22.0f;
constexpr float kWheelStillNearEnemy = 35.0f;
// At the wheel: a drive button held this long is let go for a look and pressed again.
constexpr double kRegripSeconds = 2.0;

int frameAfter(Runtime& runtime) {
    return runtime.time().frameCount() + 1;
}

ScriptedInput& script(Runtime& runtime) {
    return runtime.system<InputSystem>().scripted();
}

// Degrees from straight ahead to `to` for something facing `facing` (both on the ground, x
// to the right, y ahead); positive to the right.
float bearing(Vec2 facing, Vec2 to) {
    const float side = facing.y * to.x - facing.x * to.y;
    const float ahead = glm::dot(facing, to);
    return glm::degrees(std::atan2(side, ahead));
}

// The thing of `look` nearest to `from` on the ground.
const ShownThing* nearestTo(const ScreenView& view, Look look, Vec2 from) {
    const ShownThing* best = nullptr;
    float bestDistance = 0.0f;
    for (const ShownThing& t : view.things) {
        if (t.look != look) continue;
        const float d = glm::length(t.ground - from);
        if (!best || d < bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    return best;
}

// What the screen is, by what shows on it.
enum class Screen { MainMenu, LevelSelection, WeaponSelection, Mission };

Screen screenOf(const ScreenView& view) {
    if (view.control("PlayLevelBtn")) return Screen::LevelSelection;
    if (view.control("SelectBtn")) return Screen::WeaponSelection;
    if (view.control("PlayBtn") || view.control("ContinueBtn") || view.shows("consentText"))
        return Screen::MainMenu;
    return Screen::Mission;
}

}  // namespace

Autopilot::Autopilot(double mistakes, std::uint32_t seed, double readingSeconds)
    : mistakes_(std::clamp(mistakes, 0.0, 1.0)),
      reading_(std::max(readingSeconds, 0.0)),
      rng_(seed ^ kMistakeSeedSalt),
      popupLooks_(seed ^ kPopupLookSeedSalt) {}

void Autopilot::maybeErr(double now) {
    if (mistakes_ <= 0.0 || now < blunder_.until) return;
    // Late: it has seen what to do but waits a little, the fingers staying where they were.
    if (draw() < mistakes_ * kLateChancePerLook) {
        busyUntil_ = now + kLateMin + (kLateMax - kLateMin) * draw();
        return;
    }
    if (draw() < mistakes_ * kBlundersPerSecond * kLookSeconds) {
        blunder_.until = now + kBlunderMin + (kBlunderMax - kBlunderMin) * draw();
        blunder_.sideways = static_cast<float>(draw() * 2.0 - 1.0);
        blunder_.holdBack = draw() < 0.4;
    }
}

bool Autopilot::tap(Runtime& runtime, const ScreenView& view, std::string_view name) {
    const ShownControl* c = view.control(name);
    if (!c || !c->pressable) return false;
    releaseAll(runtime);
    const int f = frameAfter(runtime);
    script(runtime).at(f).mouseDown(0, c->rect.center());
    script(runtime).at(f + 1).mouseUp(0);
    busyUntil_ = now_ + kTapSettle;
    return true;
}

bool Autopilot::pressPopup(Runtime& runtime, const ScreenView& view,
                           std::initializer_list<const char*> buttons) {
    for (const char* name : buttons) {
        if (!view.canPress(name)) continue;
        // Newly shown (not the button it saw at the look before): it reads the popup first.
        if (name != popupSeen_ || popupSeenAtLook_ != looks_ - 1) {
            popupSeen_ = name;
            popupPressAt_ = now_ + std::uniform_real_distribution<double>(
                                       kPopupLookMin, kPopupLookMax)(popupLooks_);
            // The story is read for as long as asked (the moment above is drawn all the
            // same, so that the later popups come at the moments they would have).
            if (name == std::string_view("StoryPlayBtn"))
                popupPressAt_ = std::max(popupPressAt_, now_ + reading_);
        }
        popupSeenAtLook_ = looks_;
        if (now_ < popupPressAt_) {
            releaseAll(runtime);
            return true;
        }
        popupSeen_.clear();
        return tap(runtime, view, name);
    }
    return false;
}

void Autopilot::hold(Runtime& runtime, const ScreenView& view, int finger, std::string_view name,
                     Vec2 offset) {
    const bool down = (heldFingers_ >> finger) & 1;
    if (down && heldName_[finger] != name) {
        // Off the old control first; the new one is pressed from the next look on.
        lift(runtime, finger);
        return;
    }
    if (name.empty() || ((regripping_ >> finger) & 1)) return;
    Vec2 centre = heldCentre_[finger];
    if (!down) {
        const ShownControl* c = view.control(name);
        if (!c || !c->pressable) return;
        centre = c->rect.center();
    }
    const int f = frameAfter(runtime);
    const Vec2 at = centre + offset;
    if (!down) {
        script(runtime).at(f).touchBegin(finger, centre);
        heldFingers_ |= 1 << finger;
        heldSince_[finger] = now_;
        heldName_[finger] = std::string(name);
        heldCentre_[finger] = centre;
        heldAt_[finger] = centre;
    } else if (glm::length(at - heldAt_[finger]) > 0.5f) {
        script(runtime).at(f).touchMove(finger, at);
        heldAt_[finger] = at;
    }
}

void Autopilot::lift(Runtime& runtime, int finger) {
    if (!((heldFingers_ >> finger) & 1)) return;
    script(runtime).at(frameAfter(runtime)).touchEnd(finger);
    heldFingers_ &= ~(1 << finger);
    heldName_[finger].clear();
}

void Autopilot::releaseAll(Runtime& runtime) {
    for (int i = 0; i < 4; ++i)
        lift(runtime, i);
}

void Autopilot::swipeUp(Runtime& runtime, Vec2 from) {
    releaseAll(runtime);
    ScriptedInput& s = script(runtime);
    const int f = frameAfter(runtime);
    s.at(f).touchBegin(0, from);
    for (int i = 1; i <= 4; ++i)
        s.at(f + i).touchMove(0, from + Vec2{0.0f, 30.0f * static_cast<float>(i)});
    s.at(f + 5).touchEnd(0);
    busyUntil_ = now_ + kTapSettle;
}

void Autopilot::beforeFrame(Runtime& runtime) {
    now_ = runtime.time().realtimeExact();
    if (now_ < busyUntil_ || now_ < nextLook_) return;
    nextLook_ = now_ + kLookSeconds;
    ++looks_;
    regripping_ = 0;
    const ScreenView view = lookAtScreen(runtime);
    // A link asked for a grown-up's check, whose popup covers everything: the autopilot is no
    // grown-up, so it closes it and plays on.
    if (pressPopup(runtime, view, {"gateClose"})) return;
    // The consent questions first, wherever they show; a question to quit is answered no.
    if (pressPopup(runtime, view, {"acceptBtn", "consentYesBtn", "NoBtn"})) return;
    const Screen screen = screenOf(view);
    if (screen != Screen::LevelSelection) pagedRight_ = pagedBack_ = false;
    if (screen != Screen::WeaponSelection) gunsTried_ = 0, gunSettled_ = false;
    if (screen != Screen::Mission) {
        releaseAll(runtime);
        menus(runtime, view);
        return;
    }
    if (popups(runtime, view)) return;
    maybeErr(now_);
    if (now_ < busyUntil_) return;  // reacting late
    // The mode shows in its controls; nothing to play while they are covered.
    if (view.canPress("aimStick")) {
        gun(runtime, view);
    } else if (view.canPress("gasBtn")) {
        boat(runtime, view);
    } else if (view.canPress("joystick")) {
        const ShownThing* own = view.nearest(Look::Own);
        if (own && own->name == "rollingBall")
            ride(runtime, view);
        else
            onFoot(runtime, view);
    } else {
        releaseAll(runtime);
        searching_ = -1.0;
    }
}

void Autopilot::menus(Runtime& runtime, const ScreenView& view) {
    if (view.control("loadingText") || view.shows("loadingText")) return;  // on its way
    switch (screenOf(view)) {
        case Screen::MainMenu:
            if (tap(runtime, view, "ContinueBtn")) return;
            tap(runtime, view, "PlayBtn");
            return;
        case Screen::LevelSelection:
            levelSelection(runtime, view);
            return;
        case Screen::WeaponSelection:
            weaponSelection(runtime, view);
            return;
        default:
            return;
    }
}

// The level to play: the one the selection highlights (the player's next level) when its
// button shows no lock; with none highlighted, the highest level whose button shows no lock.
// The other page is looked at when the highlight is not on this one.
void Autopilot::levelSelection(Runtime& runtime, const ScreenView& view) {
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
        tap(runtime, view, "PlayLevelBtn");
        return;
    }
    if (!pagedRight_ && view.canPress("rightBtn")) {
        pagedRight_ = true;
        tap(runtime, view, "rightBtn");
        return;
    }
    if (open == 0) {
        if (!pagedBack_) {
            pagedBack_ = true;
            tap(runtime, view, "leftBtn");
        }
        return;
    }
    tap(runtime, view, "level" + std::to_string(open) + "Btn");
}

// The newest gun that shows no lock: it pages on ("leftBtn" brings the next gun) until a
// locked one shows, steps back to the last open one and selects it.
void Autopilot::weaponSelection(Runtime& runtime, const ScreenView& view) {
    const bool locked = view.shows("gunLock") || view.shows("warning2") || view.shows("warning3");
    if (locked) {
        gunSettled_ = true;
        if (tap(runtime, view, "rightBtn")) busyUntil_ = now_ + 1.0;
        return;
    }
    if (!gunSettled_ && gunsTried_ < 2 && view.canPress("leftBtn")) {
        ++gunsTried_;
        // The next gun turns onto the stand before its lock shows.
        if (tap(runtime, view, "leftBtn")) busyUntil_ = now_ + 1.0;
        return;
    }
    if (tap(runtime, view, "SelectBtn")) busyUntil_ = now_ + 3.0;  // the celebration, the load
}

// The ways on from a decided mission or an open panel, in order of preference.
bool Autopilot::popups(Runtime& runtime, const ScreenView& view) {
    return pressPopup(runtime, view,
                      {"RateBtn", "NextLevelBtn", "FinalMenuBtn", "GameOverRestartBtn",
                       "TimeUpRestartBtn", "ResumeBtn", "SkipBtn", "StoryPlayBtn"});
}

// On foot: the view turns with the look stick until the nearest enemy is near the crosshair;
// the move stick walks towards it until it is in the rifle's reach; fire is held while an
// enemy shows in reach. With nothing in view, the view turns round to look for one.
void Autopilot::onFoot(Runtime& runtime, const ScreenView& view) {
    const ShownThing* own = view.nearest(Look::Own);
    const Vec2 me = own ? own->ground : Vec2{0.0f};
    const ShownThing* enemy = nearestTo(view, Look::Enemy, me);
    if (!enemy) {
        // Looking round, standing still.
        hold(runtime, view, 1, "");
        hold(runtime, view, 2, "");
        hold(runtime, view, 3, "lookStick", {searchTurn() * kStick * 0.6f, 0.0f});
        return;
    }
    lastSide_ = enemy->screen.x < view.centre().x ? -1.0f : 1.0f;
    searching_ = -1.0;
    const Vec2 to = enemy->ground - me;
    const float distance = glm::length(to);
    Vec2 stick{0.0f};
    if (distance > 18.0f && distance > 0.01f) stick = to / distance * kStick;
    // Bring it under the crosshair in the middle of the view: within a few hundredths of the
    // screen's width, else a guard walking straight in stays beside the crosshair and every
    // shot misses it.
    const float off = (enemy->screen.x - view.centre().x) / view.size.x;
    const float look = std::abs(off) > 0.03f ? std::clamp(off * 3.0f, -1.0f, 1.0f) : 0.0f;
    if (blundering()) {
        // Walking off to the side, or standing still without firing.
        const float a = blunder_.sideways * kPi;
        hold(runtime, view, 1, "joystick",
             blunder_.holdBack ? Vec2{0, 0} : Vec2{std::sin(a) * kStick, std::cos(a) * kStick});
        hold(runtime, view, 2, blunder_.holdBack ? "" : "fireBtn");
        hold(runtime, view, 3, "");
        return;
    }
    hold(runtime, view, 1, "joystick", stick);
    hold(runtime, view, 2, distance < 60.0f ? "fireBtn" : "");
    if (look != 0.0f)
        hold(runtime, view, 3, "lookStick", {look * kStick * 0.5f, 0.0f});
    else
        hold(runtime, view, 3, "");
}

float Autopilot::searchTurn() {
    if (searching_ < 0.0) searching_ = now_;
    // First towards where the last target went, then back and forth, each sweep wider.
    const double t = now_ - searching_;
    const int sweep = t < 4.0 ? 0 : 1 + static_cast<int>((t - 4.0) / 8.0);
    return sweep % 2 == 0 ? lastSide_ : -lastSide_;
}

// On the board: the stick rolls the board on (up) and turns it towards the next gate it sees
// (sideways); at the "Swipe up" hint it swipes up.
void Autopilot::ride(Runtime& runtime, const ScreenView& view) {
    if (view.shows("swipeUpHint")) {
        swipeUp(runtime, view.centre() + Vec2{0.0f, -120.0f});
        return;
    }
    const ShownThing* board = view.nearest(Look::Own);
    const ShownThing* gate = board ? nearestTo(view, Look::Gate, board->ground) : nullptr;
    float turn = 0.0f;
    if (board && gate) {
        const float degrees = bearing(board->facing, gate->ground - board->ground);
        turn = std::clamp(degrees / 15.0f, -1.0f, 1.0f);
    }
    // Drifting off the course: the board leans the wrong way, or not at all.
    if (blundering()) turn = blunder_.holdBack ? 0.0f : blunder_.sideways;
    hold(runtime, view, 1, "joystick", Vec2{turn * kStick, kStick});
}

// At the wheel: on towards the next gate it sees, or the nearest enemy boat; the gunner fires
// by itself. Near an enemy it slows to let the gunner work; far off the bow it slows to turn
// tighter; a sand bank close ahead is steered round with the gas off. With nothing in view it
// turns to look for the way.
void Autopilot::boat(Runtime& runtime, const ScreenView& view) {
    const ShownThing* own = view.nearest(Look::Own);
    if (!own) {
        hold(runtime, view, 0, "gasBtn");
        return;
    }
    const ShownThing* gate = nearestTo(view, Look::Gate, own->ground);
    const ShownThing* target = gate ? gate : nearestTo(view, Look::Enemy, own->ground);
    // The drive locks while the hull is aground, and a thumb held through that is not felt
    // afterwards: on the way through the gates, a button held a while is let go for a look
    // and pressed again, as a child's thumb does. (In a fight the thumbs change buttons often
    // enough.)
    for (int finger = 0; gate && finger < 2; ++finger) {
        if (((heldFingers_ >> finger) & 1) && now_ - heldSince_[finger] > kRegripSeconds) {
            lift(runtime, finger);
            regripping_ |= 1 << finger;
        }
    }
    // How fast it feels: the gas held a while without slowing.
    const bool gas = heldName_[0] == "gasBtn" || (regripping_ & 1);
    if (gas && gasSince_ < 0.0) gasSince_ = now_;
    if (!gas) gasSince_ = -1.0;
    const bool fast = gasSince_ >= 0.0 && now_ - gasSince_ > 1.5;
    if (blundering()) {
        // A missed turn (full gas straight on) or the wheel turned the wrong way.
        hold(runtime, view, 0, "gasBtn");
        if (blunder_.holdBack)
            hold(runtime, view, 1, "");
        else
            hold(runtime, view, 1, blunder_.sideways > 0 ? "steerLeftBtn" : "steerRightBtn");
        return;
    }
    // Not getting any nearer to where it is going (held against something, or round and
    // round with nothing in view): it backs off a little, the wheel the other way.
    const float near = target ? glm::length(target->ground - own->ground) : 1e6f;
    if (progressAt_ < 0.0 || near < closest_ - 2.0f || (target && target->name != goal_)) {
        closest_ = near;
        progressAt_ = now_;
        goal_ = target ? target->name : std::string();
    }
    if (now_ - progressAt_ > 6.0) {
        backOffUntil_ = now_ + 2.5;
        progressAt_ = now_;
        closest_ = 1e6f;
    }
    if (now_ < backOffUntil_) {
        hold(runtime, view, 0, "brakeBtn");
        hold(runtime, view, 1, "steerLeftBtn");
        gasSince_ = -1.0;
        return;
    }
    if (!target) {
        // An enemy just lost from view is still near: back round towards where it went,
        // slowly. Otherwise round to the right until something shows.
        const bool justLost = now_ - enemySeenAt_ < kEnemyLostSeconds;
        hold(runtime, view, 0, justLost ? "" : "gasBtn");
        hold(runtime, view, 1, justLost && enemySide_ < 0.0f ? "steerLeftBtn" : "steerRightBtn");
        return;
    }
    const Vec2 to = target->ground - own->ground;
    float degrees = bearing(own->facing, to);
    if (!gate) {
        enemySeenAt_ = now_;
        enemySide_ = degrees < 0.0f ? -1.0f : 1.0f;
    }
    bool easeOff = false;
    // A sand bank or a whirlpool close ahead: turn away from it, off the gas.
    for (const ShownThing& t : view.things) {
        if (t.look != Look::SandBank && t.look != Look::Whirlpool) continue;
        const Vec2 bank = t.ground - own->ground;
        const float at = bearing(own->facing, bank);
        const float reach = t.look == Look::Whirlpool ? 30.0f : 32.0f;
        if (glm::length(bank) < reach && std::abs(at) < 50.0f && glm::length(bank) < near) {
            degrees = at > 0.0f ? -60.0f : 60.0f;
            easeOff = true;
        }
    }
    const float ahead = std::cos(glm::radians(degrees));
    const bool enemyClose = !gate && near < kSlowNearEnemy;
    const bool turnTight = fast && (ahead < 0.3f || (near < 40.0f && ahead < 0.8f));
    if (enemyClose || turnTight) {
        hold(runtime, view, 0, "brakeBtn");
        if (brakeSince_ < 0.0) brakeSince_ = now_;
        // Slowed down: it feels slow again once it has braked a moment.
        if (now_ - brakeSince_ > 0.6) gasSince_ = -1.0;
    } else {
        brakeSince_ = -1.0;
        hold(runtime, view, 0, easeOff ? "" : "gasBtn");
    }
    // In a fight the wheel is let go: the gunner's mount turns with the hull, and a hull
    // turning after a patrol circling close by drags its aim off the target.
    if (std::abs(degrees) < 10.0f || (!gate && near < kWheelStillNearEnemy && !easeOff))
        hold(runtime, view, 1, "");
    else
        hold(runtime, view, 1, degrees > 0.0f ? "steerRightBtn" : "steerLeftBtn");
}

// At the machine gun: the camera looks along the gun, so the crosshair is the screen's
// middle. The aim stick brings the nearest enemy under it; fire is held in bursts while the
// heat bar shown is low. With nothing in view the gun swings round to look for one.
void Autopilot::gun(Runtime& runtime, const ScreenView& view) {
    float heat = 0.0f;
    for (const ScreenView::Bar& b : view.bars) {
        if (b.name.rfind("heatFill", 0) == 0) heat = std::max(heat, b.fill);
    }
    if (heat >= kHeatStop) cooling_ = true;
    if (heat <= kHeatResume) cooling_ = false;
    const ShownThing* enemy = view.nearest(Look::Enemy);
    if (!enemy) {
        hold(runtime, view, 0, "");
        // Swung round hard, as a child looks for what is shooting at it: the tanks of an island
        // fire from far off, and a slow look round gives them time.
        hold(runtime, view, 1, "aimStick", {searchTurn() * kStick, 0.0f});
        return;
    }
    lastSide_ = enemy->screen.x < view.centre().x ? -1.0f : 1.0f;
    searching_ = -1.0;
    const Vec3 v = enemy->view;
    float yaw = glm::degrees(std::atan2(v.x, v.z));
    // The barrel sits a little below the eye: aim that much over the body.
    const float pitch = glm::degrees(std::atan2(v.y + 0.6f, std::sqrt(v.x * v.x + v.z * v.z)));
    const bool blunder = blundering();
    // Firing at nothing: the gun swings off the target, and fires there.
    if (blunder && !blunder_.holdBack) yaw += blunder_.sideways * 40.0f;
    auto steer = [](float error) { return std::clamp(error / 10.0f, -1.0f, 1.0f) * kStick; };
    // On target: the crosshair over the body, which looks smaller the farther it is.
    const float onTarget =
        std::max(2.0f, glm::degrees(std::atan2(2.5f, std::max(enemy->distance, 1.0f))));
    hold(runtime, view, 1, "aimStick", {steer(yaw), steer(pitch)});
    if (blunder) {
        // Late: still aiming, the trigger not yet pressed; or at nothing: fire anyway.
        hold(runtime, view, 0, blunder_.holdBack || cooling_ ? "" : "gunFireBtn");
    } else if (!cooling_ && std::abs(yaw) < onTarget && std::abs(pitch) < onTarget &&
               enemy->distance < 140.0f) {
        hold(runtime, view, 0, "gunFireBtn");
    } else {
        hold(runtime, view, 0, "");
    }
}

}  // namespace tw
