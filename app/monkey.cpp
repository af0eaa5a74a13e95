/*
 * Turns draws from one seeded generator into gestures written ahead into the scripted input.
 * beforeFrame waits until idleUntil_ has passed, draws a kind of gesture and queues its events,
 * release included, from the next frame on. Because all choices share that generator, adding,
 * removing or reordering a draw changes the gestures that follow it for the same seed. letGo
 * levels a tilted device and clears the wait.
 */
#include "app/monkey.h"

#include <array>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/key.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_layout.h"

namespace tw {

namespace {

// The buttons a child finds on the game's screens, the ways out of the game itself left out
// (a quit ends the run; the soak counts it but need not seek it).
constexpr std::array kButtons = {
    "pauseBtn",
    "boatPauseBtn",
    "gunPauseBtn",
    "ResumeBtn",
    "PauseRestartBtn",
    "PauseMenuBtn",
    "menuBtn",
    "NextLevelBtn",
    "WinRestartBtn",
    "WinMenuBtn",
    "GameOverRestartBtn",
    "GameOverMenuBtn",
    "TimeUpRestartBtn",
    "TimeUpMenuBtn",
    "FinalRestartBtn",
    "FinalMenuBtn",
    "moreGamesBtn",
    "closeMoreGamesBtn",
    "BackBtn",
    "jumpBtn",
    "SkipBtn",
    "StoryPlayBtn",
    "leftBtn",
    "rightBtn",
    "NotRateBtn",
    "NoBtn",
    "SelectBtn",
    "PlayBtn",
    "ContinueBtn",
    "PlayLevelBtn",
    "unlockBtn",
};

int nextFrame(Runtime& runtime) {
    return runtime.time().frameCount() + 1;
}

}  // namespace

Vec2 Monkey::anywhere(Runtime& /*runtime*/) {
    return {uniform(0.0f, static_cast<float>(screen::width())),
            uniform(0.0f, static_cast<float>(screen::height()))};
}

void Monkey::tapAt(Runtime& runtime, Vec2 at) {
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int f = nextFrame(runtime);
    // Both a mouse click and a touch: the game reads either.
    if (pick(2) == 0) {
        script.at(f).mouseDown(0, at);
        script.at(f + 1).mouseUp(0);
    } else {
        script.at(f).touchBegin(5, at);
        script.at(f + 1).touchEnd(5);
    }
}

// Returns false with nothing queued when the drawn button does not exist or has no screen
// rectangle; beforeFrame then taps a random spot instead.
bool Monkey::tapButton(Runtime& runtime) {
    const char* name = kButtons[pick(static_cast<int>(kButtons.size()))];
    const GameObject* g = runtime.find(name);
    if (!g) return false;
    const std::optional<ui::Rect> r = ui::screenRect(*g);
    if (!r) return false;
    tapAt(runtime, r->center());
    return true;
}

void Monkey::drag(Runtime& runtime, int frames) {
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int f = nextFrame(runtime);
    const Vec2 from = anywhere(runtime);
    const Vec2 to = anywhere(runtime);
    script.at(f).touchBegin(6, from);
    // Starts at 1 because frame f holds the touch's beginning; with 3 frames the finger is at 1/3,
    // at 2/3 and then at the end point, and lifts one frame later.
    for (int i = 1; i <= frames; ++i)
        script.at(f + i).touchMove(6, from + (to - from) * (static_cast<float>(i) / frames));
    script.at(f + frames + 1).touchEnd(6);
}

void Monkey::beforeFrame(Runtime& runtime) {
    const double now = runtime.time().realtimeExact();
    if (now < idleUntil_) return;
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int f = nextFrame(runtime);
    int frames = 2;
    // Of the ten equally likely draws, two tap anywhere, three try a button, and drag, swipe,
    // tilt, Escape and pause get one each.
    switch (pick(10)) {
        case 0:
        case 1:
            tapAt(runtime, anywhere(runtime));
            break;
        case 2:
        case 3:
        case 4:
            if (!tapButton(runtime)) tapAt(runtime, anywhere(runtime));
            break;
        case 5:
            frames = 5 + pick(40);
            drag(runtime, frames);
            break;
        case 6:
            frames = 3;
            drag(runtime, frames);  // a swipe: the same path in three frames
            break;
        case 7:
            script.at(f).tilt({uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)});
            tilted_ = true;
            break;
        case 8:
            script.at(f).keyDown(Key::Escape);
            script.at(f + 1).keyUp(Key::Escape);
            break;
        default:
            break;  // a pause of the hand
    }
    ++gestures_;
    // Allows 0.02 seconds a frame plus a random rest: a drag of 30 frames holds back the next
    // gesture for 0.65 to 1.2 seconds.
    idleUntil_ = now + frames * 0.02 + uniform(0.05f, 0.6f);
}

void Monkey::letGo(Runtime& runtime) {
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    // The longest drag takes 44 frames and lifts 45 after its first, so 60 frames ahead falls
    // after the releases already queued.
    const int f = nextFrame(runtime) + 60;  // after the longest drag
    if (tilted_) script.at(f).tilt({0, 0, -1});
    tilted_ = false;
    idleUntil_ = 0.0;
}

}  // namespace tw
