// SDL's events, made up as SDL would deliver them, reach the game's input through the
// desktop mapping: the mouse as the pointer, fingers as touches, keys as the phone's
// controls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/live_input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/screen.h"
#include "engine/window/desktop_input.h"

namespace tw::test {
namespace {

// Each test hands its events straight to `DesktopInput::handle` with the live input of the
// runtime's `InputSystem`, so neither SDL's queue nor a window takes part. A test sends what
// happened, steps a frame and only then reads `Input`.
class DesktopInputTest : public ::testing::Test {
protected:
    DesktopInputTest() : runtime_(makeDef()) {
        screen::setSize(1280, 720);
        // `live_` points into a system that `runtime_` owns, so it can be set only after the
        // runtime is built and must not be used beyond it.
        live_ = &runtime_.system<InputSystem>().live();
    }
    // Static because it runs in the constructor's initialiser list, before `runtime_` exists.
    static RuntimeDef makeDef() {
        RuntimeDef def;
        def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-desktop-input-tests";
        return def;
    }
    // The 1280 and 720 repeat the size the constructor gives the screen. The expected positions
    // below are worked out from them, so all of these change together.
    void send(const SDL_Event& e) { input_.handle(e, *live_, 1.0f, 1280, 720); }
    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    // Coordinates are SDL's, with y counted down from the top. Motion and button events keep them
    // in different members of the event union, so the type decides which member is filled. `which`
    // names the mouse the event comes from.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        send(e);
    }
    // `x` and `y` are fractions of the window from its top-left corner, as SDL reports fingers,
    // not pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void frame() { runtime_.step(0.02f); }
    const InputState& state() { return runtime_.system<InputSystem>().state(); }

    Runtime runtime_;
    LiveInput* live_ = nullptr;
    DesktopInput input_;
};

TEST_F(DesktopInputTest, KeysStandInForThePhonesControls) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_LEFT, Key::LeftArrow},
        {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_P, Key::P},           {SDL_SCANCODE_Q, Key::Q},
        {SDL_SCANCODE_J, Key::J},           {SDL_SCANCODE_R, Key::R},
        {SDL_SCANCODE_F, Key::F},           {SDL_SCANCODE_G, Key::G},
    };
    // Every key is pressed, held and released within its own round. Escape and the back key share
    // `Key::Escape`, so the first must be let go before the second can count as a new press.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        key(c.code, true);
        frame();
        EXPECT_TRUE(Input::getKeyDown(c.key));
        key(c.code, true, /*repeat=*/true);  // held: no second press
        frame();
        EXPECT_TRUE(Input::getKey(c.key));
        EXPECT_FALSE(Input::getKeyDown(c.key));
        key(c.code, false);
        frame();
        EXPECT_TRUE(Input::getKeyUp(c.key));
    }
    EXPECT_FALSE(DesktopInput::keyFor(SDL_SCANCODE_F1)) << "keys the game does not use";
}

TEST_F(DesktopInputTest, ArrowsAndWasdSteerAndSpaceIsOnlyAKey) {
    // One key from each set, so letters and arrows are shown to steer together.
    key(SDL_SCANCODE_A, true);
    key(SDL_SCANCODE_UP, true);
    key(SDL_SCANCODE_SPACE, true);
    frame();
    // By the second frame the presses themselves are over, so what is read below is the held
    // state.
    frame();
    EXPECT_EQ(Input::getAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::getAxis("Vertical"), 1.0f);
    EXPECT_TRUE(Input::getKey(Key::Space));
    // What Space presses is the game's (the on-screen control that carries it): the window
    // holds no virtual button of its own, so a recorded run replays without it.
    EXPECT_FALSE(VirtualInput::getButton("Fire"));
    key(SDL_SCANCODE_SPACE, false);
    key(SDL_SCANCODE_A, false);
    frame();
    EXPECT_FALSE(Input::getKey(Key::Space));
    // The axis is back at exactly zero one frame after the release; it does not ease back.
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

TEST_F(DesktopInputTest, QAndETiltThePhone) {
    key(SDL_SCANCODE_E, true);
    frame();
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-5f);
    key(SDL_SCANCODE_Q, true);
    frame();
    EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-5f) << "both: level";
    key(SDL_SCANCODE_E, false);
    frame();
    EXPECT_NEAR(Input::acceleration().x, -0.5f, 1e-5f);
    // With x at -0.5 the other components must shrink to about 0.87 together. A sideways push
    // merely added to a gravity of 1 would give a length of about 1.12.
    EXPECT_NEAR(glm::length(Input::acceleration()), 1.0f, 1e-5f) << "gravity keeps its size";
}

TEST_F(DesktopInputTest, TheMouseIsThePointerWithYFromTheBottom) {
    // 20 down from the top of a 720 high window is 720 - 20 = 700 up from the bottom; the motion
    // below gives 720 - 120 = 600 the same way.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100.0f, 700.0f));
    mouse(SDL_MOUSEMOTION, 300, 120);
    frame();
    EXPECT_EQ(Input::mousePosition(), Vec2(300.0f, 600.0f));
    // The mouse that SDL makes up from a touch is left out: the touch itself counts.
    mouse(SDL_MOUSEBUTTONUP, 300, 120, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_TRUE(Input::getMouseButton(0));
    // The same release at the same place, now from the real mouse: only `which` differs, so that
    // alone decides whether it counts.
    mouse(SDL_MOUSEBUTTONUP, 300, 120);
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST_F(DesktopInputTest, TwoFingersAtOnceStickAndFire) {
    // The first finger lands at 0.1 * 1280 = 128 across and (1 - 0.8) * 720 = 144 up. The ids are
    // arbitrary numbers; the touches are then read by index, in the order the fingers came down.
    finger(SDL_FINGERDOWN, 501, 0.1f, 0.8f);  // the stick, bottom left
    finger(SDL_FINGERDOWN, 502, 0.9f, 0.8f);  // the fire button, bottom right
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(128.0f, 144.0f));
    EXPECT_EQ(Input::getTouch(1).position, Vec2(1152.0f, 144.0f));
    finger(SDL_FINGERMOTION, 501, 0.15f, 0.8f);
    finger(SDL_FINGERUP, 502, 0.9f, 0.8f);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Ended);
    // A lifted finger is still reported for one frame, with the phase `Ended`, and is gone in the
    // next, which leaves the stick's touch alone.
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfEverything) {
    key(SDL_SCANCODE_D, true);
    key(SDL_SCANCODE_SPACE, true);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    frame();
    // No release is sent for the keys, the button or the finger, so the focus event alone has to
    // end them all.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    frame();
    // The second frame lets a touch that ended in the first one drop out of the count.
    frame();
    EXPECT_FALSE(Input::getKey(Key::D));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(VirtualInput::getButton("Fire"));
    EXPECT_EQ(Input::touchCount(), 0) << "the finger was cancelled";
}

}  // namespace
}  // namespace tw::test
