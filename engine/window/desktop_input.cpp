/*
 * Turns window events into calls on a LiveInput and remembers which keys, mouse buttons and
 * fingers are down. SdlWindow::pumpEvents hands each polled event to handle, which scales
 * positions to drawable pixels and sends keys through keyFor to setKey. That memory lets unchanged
 * key and button states be dropped, and tells releaseAll what to let go of. The tilt is worked out
 * from the same key state, so it follows forced releases as well as real ones.
 */
#include "engine/window/desktop_input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/live_input.h"

namespace tw {

DesktopInput::DesktopInput(DesktopControls controls) : controls_(std::move(controls)) {}

// Escape and AC_BACK share one Key, as do Return and keypad Enter. For a scancode without an
// entry, handle drops the event.
std::optional<Key> DesktopInput::keyFor(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_J:
            return Key::J;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_F:
            return Key::F;
        case SDL_SCANCODE_G:
            return Key::G;
        default:
            return std::nullopt;
    }
}

// held_ is written before updateTilt runs, because the tilt is read from held_ and not from the
// arguments.
void DesktopInput::setKey(Key key, bool down, LiveInput& live) {
    bool& held = held_[static_cast<int>(key)];
    if (held == down) return;
    held = down;
    live.pushKey(key, down);
    if (key == Key::Q || key == Key::E) updateTilt(live);
    // On the press alone, so releaseAll never runs it. It runs even when the caller throws `live`
    // away.
    if (key == Key::P && down && controls_.onPause) controls_.onPause();
}

void DesktopInput::updateTilt(LiveInput& live) {
    // A phone held in landscape, face up: gravity along -z at rest; tilting rolls it into x.
    const float side = (held_[static_cast<int>(Key::E)] ? 1.0f : 0.0f) -
                       (held_[static_cast<int>(Key::Q)] ? 1.0f : 0.0f);
    // Q and E together cancel out to level. The clamp keeps the square root real and the vector at
    // length 1: with E held, a tiltG of 0.5 gives x = 0.5 and z = about -0.866.
    const float x = side * std::clamp(controls_.tiltG, 0.0f, 1.0f);
    live.setAcceleration({x, 0.0f, -std::sqrt(1.0f - x * x)});
}

void DesktopInput::handle(const SDL_Event& e, LiveInput& live, float pixelScale, int screenWidth,
                          int screenHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // After releaseAll held_ is false, so setKey would take the auto-repeat of a key still
            // down as a new press.
            if (e.key.repeat) return;
            if (auto key = keyFor(e.key.keysym.scancode)) setKey(*key, e.type == SDL_KEYDOWN, live);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the touch itself comes too
            mouseX_ = static_cast<float>(e.motion.x) * pixelScale;
            mouseY_ = static_cast<float>(e.motion.y) * pixelScale;
            live.pushMouseMotion(mouseX_, mouseY_);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            // Other buttons have no slot in mouseDown_, so -1 must not reach the index.
            if (button < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_[button] == down) return;
            mouseDown_[button] = down;
            mouseX_ = static_cast<float>(e.button.x) * pixelScale;
            mouseY_ = static_cast<float>(e.button.y) * pixelScale;
            live.pushMouseButton(button, down, mouseX_, mouseY_);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they take the drawable
            // size instead of pixelScale: 0.25 across 1920 pixels is 480.
            const float x = e.tfinger.x * static_cast<float>(screenWidth);
            const float y = e.tfinger.y * static_cast<float>(screenHeight);
            const SDL_FingerID id = e.tfinger.fingerId;
            const bool known = std::find(fingers_.begin(), fingers_.end(), id) != fingers_.end();
            if (e.type == SDL_FINGERDOWN) {
                if (!known) fingers_.push_back(id);
                live.pushFingerDown(id, x, y);
            } else if (e.type == SDL_FINGERMOTION) {
                live.pushFingerMotion(id, x, y);
            } else {
                std::erase(fingers_, id);
                live.pushFingerUp(id, x, y);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(live);
            return;
        default:
            return;
    }
}

// Keys go through setKey so that letting go of Q or E also levels the tilt. A key or button
// release arriving later finds nothing held and is dropped.
void DesktopInput::releaseAll(LiveInput& live) {
    for (int k = 0; k < kKeyCount; ++k) {
        if (held_[k]) setKey(static_cast<Key>(k), false, live);
    }
    for (int b = 0; b < 3; ++b) {
        if (!mouseDown_[b]) continue;
        mouseDown_[b] = false;
        // No event supplies a position here, so the last one seen is used.
        live.pushMouseButton(b, false, mouseX_, mouseY_);
    }
    for (SDL_FingerID id : fingers_)
        live.pushFingerCancel(id);
    fingers_.clear();
}

}  // namespace tw
