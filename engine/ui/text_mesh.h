// TextMesh: text placed in the 3D world at its object's transform (a countdown over the
// scene); the renderer draws it, it is not part of any canvas.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace tw::ui {

class TextMesh : public Component {
public:
    std::string text;
    Color color = kColorWhite;
    float characterSize = 1.0f;  // world units per unit of font size, as the usual engines
};

}  // namespace tw::ui
