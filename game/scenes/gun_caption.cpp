#include "game/scenes/gun_caption.h"

#include "engine/ui/text.h"
#include "game/core/gun_table.h"
#include "game/menus/gun_selection.h"

namespace tw::scenes {

void GunCaption::lateUpdate() {
    const gunSelection* shown = guns.get();
    if (!shown) return;
    const GunInfo& gun = gunInfo(shown->rightCounter + 1);
    if (ui::Text* t = name.get()) t->text = gun.name;
    if (ui::Text* t = traits.get()) t->text = gun.traits;
}

}  // namespace tw::scenes
