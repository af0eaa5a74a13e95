// Text: a string drawn in its rectangle. The font size is in reference pixels of the canvas.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace tw::ui {

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text : public Graphic {
public:
    std::string text;  // "\n" breaks lines
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace tw::ui
