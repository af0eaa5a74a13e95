// BlinkingEffect: an interface element that blinks to draw the eye (the level selection's
// paging arrows while another page exists). It shows at full opacity for the first half of
// each period and dimmed for the second. While `blinkWhile` says no, the element shows
// steadily. It runs in real time and leaves the element at full opacity when switched off.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace tw {

class BlinkingEffect : public Behaviour {
public:
    Ref<ui::Graphic> target;     // the element that blinks; none: the graphic on this object
    float periodSeconds = 0.8f;  // one on and one off phase, real seconds; <= 0 stays lit
    float dimAlpha = 0.25f;      // opacity of the off phase, 0..1
    // Asked each frame; blinking only while it answers true. Empty: always blinks.
    std::function<bool()> blinkWhile;

    // In the lit phase (or not blinking).
    bool isLit() const { return lit_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    ui::Graphic* graphic() const;
    void show(bool lit);

    float elapsed_ = 0.0f;
    float litAlpha_ = 1.0f;  // the element's own opacity, kept for the lit phase
    bool lit_ = true;
};

}  // namespace tw
