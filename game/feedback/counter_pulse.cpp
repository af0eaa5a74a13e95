#include "game/feedback/counter_pulse.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"

namespace tw {

void CounterPulse::awake() {
    text_ = gameObject().getComponent<ui::Text>();
    if (!runtime().system<RenderSystem>().renderer().drawsAnything()) setEnabled(false);
}

void CounterPulse::lateUpdate() {
    const ui::Text* text = text_.get();
    if (!text) return;
    // A counter that first gets its number, or shows again, does not pulse: a change does.
    if (text->enabled() && text->text != last_) {
        if (seen_ && !text->text.empty() && !last_.empty()) {
            left_ = seconds;
            ++pulses_;
        }
        last_ = text->text;
        seen_ = true;
    }
    float scale = 1.0f;
    if (left_ > 0.0f) {
        left_ -= time().unscaledDeltaTime();
        const float t = left_ > 0.0f ? left_ / seconds : 0.0f;  // 1 as it starts, 0 at its end
        scale = 1.0f + (growth - 1.0f) * t * t;
    }
    transform().setLocalScale(Vec3(scale, scale, 1.0f));
}

}  // namespace tw
