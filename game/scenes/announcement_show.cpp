/*
 * Polls the animator every frame and copies the result onto the text's active flag.
 */
#include "game/scenes/announcement_show.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace tw::scenes {

bool AnnouncementShow::playing() const {
    const Animator* a = animator.get();
    if (!a || !a->isActiveAndEnabled() || time().timeScale() <= 0.0f) return false;
    // Normalized time reaches 1 when the first play ends, so 0.5 shows the text and 1.0 or 1.25
    // hides it.
    return a->getCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
}

void AnnouncementShow::onEnable() {
    show(playing());
}

void AnnouncementShow::update() {
    show(playing());
}

void AnnouncementShow::onDisable() {
    show(false);
}

void AnnouncementShow::show(bool shown) {
    GameObject* t = text.get();
    if (t && t->activeSelf() != shown) t->setActive(shown);
}

}  // namespace tw::scenes
