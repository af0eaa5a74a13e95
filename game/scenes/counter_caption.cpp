/*
 * Polls the counter late in the frame and copies its visibility to the text on this object.
 */
#include "game/scenes/counter_caption.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace tw::scenes {

void CounterCaption::lateUpdate() {
    ui::Text* own = gameObject().getComponent<ui::Text>();
    if (!own) return;
    const ui::Text* shown = counter.get();
    const bool on = shown && shown->enabled() && shown->gameObject().activeInHierarchy() &&
                    !shown->text.empty();
    // Switches the text component, not the object, which stays active so a later lateUpdate can
    // show the caption again.
    if (own->enabled() != on) own->setEnabled(on);
}

}  // namespace tw::scenes
