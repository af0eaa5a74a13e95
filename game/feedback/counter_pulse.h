// CounterPulse: a counter on the interface swells for a moment when its number changes, so a
// child's eye goes to it (an enemy down, a checkpoint passed). On an element with a text; it
// grows to `growth` times its size and shrinks back over `seconds` of real time. Only in runs
// that draw their frames (elsewhere it switches itself off when it wakes).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {
namespace ui {
class Text;
}

class CounterPulse : public Behaviour {
public:
    float growth = 1.45f;
    float seconds = 0.4f;

    // Whether it is swelling now, and how many times it has.
    bool pulsing() const { return left_ > 0.0f; }
    int pulses() const { return pulses_; }

    void awake() override;
    void lateUpdate() override;

private:
    Ref<ui::Text> text_;
    std::string last_;
    bool seen_ = false;
    float left_ = 0.0f;
    int pulses_ = 0;
};

}  // namespace tw
