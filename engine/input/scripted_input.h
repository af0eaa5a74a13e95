// ScriptedInput: input from a timeline, for tests and headless runs. Cues are keyed by frame
// number (as Time::frameCount(): the first frame is 1) or by unscaled seconds (the first frame
// whose end reaches that time). A cue whose frame has already passed is delivered in the next
// frame read. Positions are screen pixels, origin bottom-left.
//
//   ScriptedInput& script = runtime.system<InputSystem>().scripted();
//   script.at(3).touchBegin(0, {100, 200});
//   script.at(4).touchMove(0, {100, 260});
//   script.at(6).touchEnd(0);               // frame 5 reads the touch as Stationary
//   script.atTime(1.0f).keyDown(Key::Escape).tilt({0, 0, -1});
#pragma once

#include <string>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/key.h"

namespace tw {

class ScriptedInput final : public InputSource {
public:
    // Adds events to one moment of the timeline; each call returns the cue for chaining.
    class Cue {
    public:
        // Moves the pointer to `position`, then presses `button` (0 left, 1 right, 2 middle).
        Cue& mouseDown(int button, Vec2 position);
        Cue& mouseUp(int button);
        Cue& mouseMove(Vec2 position);
        Cue& keyDown(Key key);
        Cue& keyUp(Key key);
        Cue& touchBegin(int fingerId, Vec2 position);
        Cue& touchMove(int fingerId, Vec2 position);
        Cue& touchEnd(int fingerId);
        Cue& touchCancel(int fingerId);
        // A value for the named axis that holds until set again.
        Cue& axis(std::string name, float value);
        // The accelerometer reading, in units of gravity, until set again.
        Cue& tilt(Vec3 acceleration);

    private:
        friend class ScriptedInput;
        Cue(ScriptedInput& script, int frame, double seconds)
            : script_(script), frame_(frame), seconds_(seconds) {}
        Cue& add(InputEvent event);

        ScriptedInput& script_;
        int frame_;
        double seconds_;
    };

    // The cue of frame `frame`.
    Cue at(int frame) { return Cue(*this, frame, -1.0); }
    // The cue of the first frame that reaches `seconds` of unscaled time.
    Cue atTime(double seconds) { return Cue(*this, -1, seconds); }

    // True when every cue has been delivered.
    bool finished() const { return pending_.empty(); }

    void collect(const InputFrame& frame, std::vector<InputEvent>& out) override;

private:
    struct Pending {
        int frame;       // -1 when keyed by time
        double seconds;  // used when frame is -1
        InputEvent event;
    };
    std::vector<Pending> pending_;
};

}  // namespace tw
