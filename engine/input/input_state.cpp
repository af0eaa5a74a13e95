/*
 * Keeps button and key edges, touches, axes and tilt, and changes them by feeding events in order
 * to applyOne. A frame is beginFrame, then apply; the getters are read after that. When applyOne
 * returns false, the rest of the queue moves to waiting_ and leads the next apply. releaseAll
 * writes its releases into the same queue, so they take the normal path. buildPresses runs last
 * and joins the touches and the mouse into one list.
 */
#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/base/assert.h"
#include "engine/platform/log.h"

namespace tw {

int InputState::index(Key key) {
    const int i = static_cast<int>(key);
    TW_ASSERT(i >= 0 && i < kKeyCount, "a key outside the Key list");
    return i;
}

bool InputState::mouseHeld(int button) const {
    // The range test comes first, so button 3 or -1 reads false without indexing the array.
    return button >= 0 && button < kMouseButtonCount && mouseButtons_[button].held;
}

bool InputState::mouseDown(int button) const {
    return button >= 0 && button < kMouseButtonCount && mouseButtons_[button].down;
}

bool InputState::mouseUp(int button) const {
    return button >= 0 && button < kMouseButtonCount && mouseButtons_[button].up;
}

const float* InputState::axisValue(std::string_view name) const {
    for (const auto& [axis, value] : axes_) {
        // The pointer leads into axes_, so a later apply that adds an axis name can leave it
        // dangling.
        if (axis == name) return &value;
    }
    return nullptr;
}

void InputState::beginFrame() {
    // held is left alone. Clearing the edges is what lets press accept a new change, so events
    // that waited can now go through.
    for (Edge& e : mouseButtons_)
        e.down = e.up = false;
    for (Edge& e : keys_)
        e.down = e.up = false;
    // Ended touches must go before the loop below, which would otherwise mark them Stationary and
    // bring them back.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    // Taken before any event, so mouseDelta covers the whole frame: from x 100, moves to 110 and
    // 125 give 25.
    mouseAtStart_ = mouse_;
    // Stays true for the whole frame in which the finger lifts, when mouseFinger_ is already -1
    // again.
    mouseFromTouch_ = mouseFinger_ >= 0;
}

void InputState::apply(const std::vector<InputEvent>& events) {
    std::vector<InputEvent> all = std::move(waiting_);
    waiting_.clear();
    all.insert(all.end(), events.begin(), events.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // With a KeyDown and KeyUp of one key, the KeyDown at index 0 applies and the KeyUp at
        // index 1 returns false, so everything from index 1 on waits and order is kept.
        if (!applyOne(all[i])) {
            waiting_.assign(std::make_move_iterator(all.begin() + static_cast<long>(i)),
                            std::make_move_iterator(all.end()));
            break;
        }
    }
    buildPresses();
}

void InputState::releaseAll() {
    waiting_.clear();  // the old source's events that were still to come
    for (const Touch& t : touches_) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            // Queued rather than applied, so readers still see a Canceled phase. For a finger that
            // drives button 0 this cancel also releases the button, and the MouseUp queued below
            // then changes nothing.
            waiting_.push_back(InputEvent::make(InputEvent::Type::TouchCancel, t.fingerId));
        }
    }
    for (int b = 0; b < kMouseButtonCount; ++b) {
        if (mouseButtons_[b].held)
            waiting_.push_back(InputEvent::make(InputEvent::Type::MouseUp, b));
    }
    for (int k = 0; k < kKeyCount; ++k) {
        if (keys_[k].held) waiting_.push_back(InputEvent::make(InputEvent::Type::KeyUp, k));
    }
}

bool InputState::press(Edge& edge, bool down) {
    if (edge.held == down) return true;  // a repeat, or a release of what is not held
    // Tested after the repeat check, so a repeated press in the same frame is swallowed instead of
    // holding up the queue.
    if (edge.changed()) return false;
    edge.held = down;
    edge.down = down;
    edge.up = !down;
    return true;
}

Touch* InputState::findTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool InputState::applyOne(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            if (mouseFinger_ < 0) mouse_ = e.position;
            return true;
        case T::MouseDown:
        case T::MouseUp:
            // Reported as handled: returning false would put the event back at the head of the
            // queue in every frame and block all later input.
            if (e.code < 0 || e.code >= kMouseButtonCount) {
                log::info("input: mouse button " + std::to_string(e.code) + " is not read");
                return true;
            }
            if (e.code == 0 && mouseFinger_ >= 0) return true;  // a finger holds it
            return press(mouseButtons_[e.code], e.type == T::MouseDown);
        case T::KeyDown:
        case T::KeyUp:
            if (e.code < 0 || e.code >= kKeyCount) {
                log::warn("input: key code " + std::to_string(e.code) + " is not a Key");
                return true;
            }
            return press(keys_[e.code], e.type == T::KeyDown);
        case T::TouchBegin: {
            if (const Touch* t = findTouch(e.code)) {
                // The same finger id again: a new finger once the old one has gone.
                return t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
            }
            Edge& primary = mouseButtons_[0];
            // A finger already down does not take over when the driving one lifts; the next new
            // finger does.
            if (mouseFromTouches_ && mouseFinger_ < 0 && !primary.held) {
                // Fails when button 0 already went up this frame. Nothing has been stored yet, so
                // the whole touch can be tried again next frame.
                if (!press(primary, true)) return false;
                mouseFinger_ = e.code;
                mouseFromTouch_ = true;
                mouse_ = e.position;
            }
            touches_.push_back(Touch{e.code, e.position, Vec2(0.0f), TouchPhase::Began});
            return true;
        }
        case T::TouchMove: {
            Touch* t = findTouch(e.code);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                return true;
            }
            if (e.position == t->position) return true;
            // A touch that began this frame keeps Began and a zero delta; only its position
            // follows. Otherwise moves add up: 100 to 104 to 110 gives 10.
            if (t->phase != TouchPhase::Began) {
                t->deltaPosition += e.position - t->position;
                t->phase = TouchPhase::Moved;
            }
            t->position = e.position;
            if (mouseFinger_ == e.code) mouse_ = e.position;
            return true;
        }
        case T::TouchEnd:
        case T::TouchCancel: {
            Touch* t = findTouch(e.code);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                return true;
            }
            if (t->phase == TouchPhase::Began) return false;  // a touch lasts a frame
            if (mouseFinger_ == e.code) {
                if (!press(mouseButtons_[0], false)) return false;
                mouseFinger_ = -1;
            }
            t->phase = e.type == T::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case T::Axis: {
            for (auto& [axis, value] : axes_) {
                if (axis == e.axis) {
                    value = e.value;
                    return true;
                }
            }
            axes_.emplace_back(e.axis, e.value);
            return true;
        }
        case T::Tilt:
            acceleration_ = e.acceleration;
            return true;
    }
    return true;
}

void InputState::buildPresses() {
    presses_ = touches_;
    const Edge& primary = mouseButtons_[0];
    // primary.up is tested because held is already false in the release frame. A finger that drove
    // the button is in touches_ already and would be listed twice.
    if (mouseFromTouch_ || !(primary.held || primary.up)) return;
    Touch p{kMouseFingerId, mouse_, mouseDelta(), TouchPhase::Stationary};
    if (primary.down) {
        p.phase = TouchPhase::Began;
        p.deltaPosition = Vec2(0.0f);
    } else if (primary.up) {
        p.phase = TouchPhase::Ended;
    } else if (p.deltaPosition != Vec2(0.0f)) {
        p.phase = TouchPhase::Moved;
    }
    presses_.push_back(p);
}

}  // namespace tw
