// LiveInput: input from a window front end. The front end pushes events as they arrive (main
// thread only) and the input system takes them once per frame.
//
// Positions are given in window pixels from the top-left corner, as SDL reports them; they are
// turned into screen pixels from the bottom-left with the current screen height. For touches,
// pass SDL's normalised finger position times the screen size, and leave out the mouse events
// that SDL makes up from touches (`which == SDL_TOUCH_MOUSEID`): the input system already
// drives the primary mouse button from the first touch. Leave out key repeats too.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/key.h"

namespace tw {

class LiveInput final : public InputSource {
public:
    void pushMouseMotion(float x, float y);
    // `button`: 0 left, 1 right, 2 middle (SDL's 1, 3 and 2).
    void pushMouseButton(int button, bool down, float x, float y);
    void pushKey(Key key, bool down);
    // `finger` is the platform's finger id; the game sees small ids, the lowest free one for
    // each new finger, as the usual engines give.
    void pushFingerDown(std::int64_t finger, float x, float y);
    void pushFingerMotion(std::int64_t finger, float x, float y);
    void pushFingerUp(std::int64_t finger, float x, float y);
    // The system took the touch away (a call, a gesture of the system): no release.
    void pushFingerCancel(std::int64_t finger);
    // Accelerometer reading in units of standard gravity (SDL's m/s² divided by 9.80665).
    void setAcceleration(Vec3 acceleration);
    // A value for a named axis (a game controller's stick, say) that holds until set again.
    void setAxis(std::string name, float value);

    void collect(const InputFrame& frame, std::vector<InputEvent>& out) override;

private:
    Vec2 toScreen(float x, float y) const;
    int fingerId(std::int64_t finger) const;  // -1 when the finger is not down

    std::vector<InputEvent> queue_;
    std::vector<std::pair<std::int64_t, int>> fingers_;  // platform id, game id
};

}  // namespace tw
