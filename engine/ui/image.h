// Image: draws a sprite (or, without one, a rectangle of its colour) over its rectangle. The
// fill amount shows that share of it, from the left: bars of health, heat and loading.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace tw::ui {

class Image : public Graphic {
public:
    SpriteRef sprite;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace tw::ui
