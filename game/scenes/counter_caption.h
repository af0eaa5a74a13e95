// CounterCaption: the word under one of the mission's bare counters ("Enemies left" under
// the targets-left number, "Checkpoints left" under the checkpoints-left one), so that a
// child knows what the number counts. The caption shows exactly while its counter does: its
// counter's text enabled, on an active object, and not empty.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw::ui {
class Text;
}

namespace tw::scenes {

class CounterCaption : public Behaviour {
public:
    Ref<ui::Text> counter;  // the number it names; none: the caption stays hidden

    // Shows or hides the text on this object to match the counter, after the frame's writes.
    void lateUpdate() override;
};

}  // namespace tw::scenes
