// TimeHandler: counts a minutes-and-seconds clock down in the text mesh on its own object
// while GameManager.b_IsTimeEnable is raised, and lowers the switch when the clock runs out.
// startText: puts the wait message into a text element when its scene starts.
#pragma once

#include "engine/core/component.h"

namespace tw {

namespace ui {
class Text;
class TextMesh;
}  // namespace ui

class TimeHandler : public Behaviour {
public:
    float f_Seconds = 50.0f;
    float f_Munites = 0.0f;
    float f_Miliseconds = 0.0f;  // hundredths left in the current second

    void start() override;
    void update() override;

private:
    Ref<ui::TextMesh> timer;
};

class startText : public Behaviour {
public:
    Ref<ui::Text> startingText;  // a scene setting; none: no message

    void start() override;
};

}  // namespace tw
