// GunCaption: the words under the weapon selection's stand, so that a child knows the gun on
// show before choosing it: its name and what it is good at ("Drum gun", "Super fast, up
// close"), from the gun table (game/core/gun_table.h), following the browsing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {
class gunSelection;
namespace ui {
class Text;
}
}  // namespace tw

namespace tw::scenes {

class GunCaption : public Behaviour {
public:
    Ref<gunSelection> guns;  // whose gun on show is named; none: the texts stay as they are
    Ref<ui::Text> name;
    Ref<ui::Text> traits;

    // Writes the texts of the gun on show, after the frame's browsing.
    void lateUpdate() override;
};

}  // namespace tw::scenes
