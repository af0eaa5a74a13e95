// The look of an on-screen stick, painted in code: a round see-through base with a bright ring
// at its rim, and a round knob, lit from above, with a soft darker rim. Both are white, so an
// image's colour tints them; outside the circle they are clear, so the stick reads as round
// while its element (and the area that takes presses) stays the square it sits in.
//
//   stickBase.addComponent<ui::Image>().sprite = joystickBaseSprite();
//   knob.addComponent<ui::Image>().sprite = joystickKnobSprite();
#pragma once

#include "engine/ui/sprite.h"

namespace tw {

// The same picture on every call (made once, shared).
ui::SpriteRef joystickBaseSprite();
ui::SpriteRef joystickKnobSprite();

}  // namespace tw
