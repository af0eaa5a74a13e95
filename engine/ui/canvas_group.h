// CanvasGroup: settings for everything under its object, itself included. Nested groups
// combine: opacities multiply, and any group that is not interactable, or does not block
// presses, decides for all below it. A disabled group has no effect.
#pragma once

#include "engine/core/component.h"

namespace tw::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;          // multiplies the opacity of everything below
    bool interactable = true;    // false: buttons below ignore presses (presses stop there)
    bool blocksRaycasts = true;  // false: presses pass through to what lies behind
};

}  // namespace tw::ui
