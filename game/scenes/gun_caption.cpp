/*
 * Turns gun numbers into words: the count of levels won is read once at start, the gun on show
 * again in each lateUpdate.
 */
#include "game/scenes/gun_caption.h"

#include <cstddef>
#include <string>

#include "engine/ui/text.h"
#include "game/core/gun_table.h"
#include "game/core/progress.h"
#include "game/menus/gun_selection.h"

namespace tw::scenes {

void GunCaption::start() {
    const std::string won = " You won " + std::to_string(levelsWonCount()) + ".";
    // The list begins at gun 2, so index 1 asks for gun 3's words.
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (ui::Text* t = warnings[i].get())
            t->text = std::string(gunLockWords(static_cast<int>(i) + 2)) + " for this gun." + won;
    }
}

void GunCaption::lateUpdate() {
    const gunSelection* shown = guns.get();
    if (!shown) return;
    // rightCounter is one below the gun's number: 2 looks up gun 3.
    const GunInfo& gun = gunInfo(shown->rightCounter + 1);
    if (ui::Text* t = name.get()) t->text = gun.name;
    if (ui::Text* t = traits.get()) t->text = gun.traits;
    if (ui::Text* t = lockWords.get()) t->text = gunLockWords(gun.number);
}

}  // namespace tw::scenes
