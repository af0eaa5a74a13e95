// InputState: turns a frame's input events into the state that game code reads — buttons and
// keys held, gone down or up this frame, touches with their phases, the tilt and the axis
// values a source reports. Each control changes at most once per frame: an event that would
// change a control a second time (a press and its release within one frame) waits, with every
// event after it, for the next frame, so no press is lost and every press lasts a frame.
//
// Like the usual engines, the first touch also drives mouse button 0 and the mouse position
// while no mouse button 0 is held, so code written for the mouse works on a phone.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace tw {

inline constexpr int kMouseButtonCount = 3;

class InputState {
public:
    // Starts a frame: clears the edges of the last frame, drops touches that ended or were
    // canceled, and marks the others Stationary.
    void beginFrame();
    // Applies the frame's events after any held back from the last frame.
    void apply(const std::vector<InputEvent>& events);
    // Ends, in the next frame, everything held now: buttons and keys go up, touches are
    // canceled. For a source that is replaced and will not report its releases.
    void releaseAll();

    // Buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
    bool mouseHeld(int button) const;
    bool mouseDown(int button) const;
    bool mouseUp(int button) const;
    Vec2 mousePosition() const { return mouse_; }
    Vec2 mouseDelta() const { return mouse_ - mouseAtStart_; }

    bool keyHeld(Key key) const { return keys_[index(key)].held; }
    bool keyDown(Key key) const { return keys_[index(key)].down; }
    bool keyUp(Key key) const { return keys_[index(key)].up; }

    // Fingers in the order they went down, including those that ended this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    // Every press of this frame: the touches, then the mouse's primary button as finger
    // kMouseFingerId while it is held or goes up (not when a touch is driving it).
    const std::vector<Touch>& presses() const { return presses_; }

    Vec3 acceleration() const { return acceleration_; }
    // The source's value for a named axis, or nullptr when it never reported one.
    const float* axisValue(std::string_view name) const;

    // Drives mouse button 0 from the first touch (on by default).
    void setMouseFromTouches(bool on) { mouseFromTouches_ = on; }

private:
    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed() const { return down || up; }
    };
    static int index(Key key);
    bool applyOne(const InputEvent& e);  // false: the event waits for the next frame
    bool press(Edge& edge, bool down);
    Touch* findTouch(int fingerId);
    void buildPresses();

    std::array<Edge, kMouseButtonCount> mouseButtons_{};
    std::array<Edge, kKeyCount> keys_{};
    Vec2 mouse_{0.0f};
    Vec2 mouseAtStart_{0.0f};
    int mouseFinger_ = -1;         // the finger driving mouse button 0, or -1
    bool mouseFromTouch_ = false;  // a finger drove mouse button 0 at some point this frame
    bool mouseFromTouches_ = true;
    std::vector<Touch> touches_;
    std::vector<Touch> presses_;
    Vec3 acceleration_{0.0f};
    std::vector<std::pair<std::string, float>> axes_;
    std::vector<InputEvent> waiting_;
};

}  // namespace tw
