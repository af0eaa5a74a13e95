#include "game/feedback/hurt_flash.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"

namespace tw {

void HurtFlash::awake() {
    image_ = gameObject().getComponent<ui::Image>();
    show(0.0f);
    setEnabled(false);  // runs only while the red fades
}

void HurtFlash::show(float opacity) {
    ui::Image* image = image_.get();
    if (!image) return;
    image->color.a = opacity;
    image->setEnabled(opacity > 0.0f);
}

void HurtFlash::hurt() {
    if (!runtime().system<RenderSystem>().renderer().drawsAnything()) return;
    ++hurts_;
    left_ = std::max(seconds, 0.01f);
    show(strongest);
    // One sound for a burst of hits: a new one waits for the last to end.
    if (AudioSource* s = sound.get(); s && !s->isPlaying()) s->play();
    setEnabled(true);
}

void HurtFlash::update() {
    left_ -= time().deltaTime();
    if (left_ <= 0.0f) {
        left_ = 0.0f;
        show(0.0f);
        setEnabled(false);
        return;
    }
    show(showing());
}

}  // namespace tw
