// GunCaption: the words of the weapon selection, so that a child knows the gun on show before
// choosing it: its name and what it is good at ("Drum gun", "Super fast, up close"), from the
// gun table (game/core/gun_table.h), following the browsing; the lock over a gun not yet won
// says what wins it ("Win 4 levels"), and the warning of a locked gun how far the child is
// ("Win 4 levels for this gun. You won 1.").
#pragma once

#include <vector>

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
    Ref<ui::Text> lockWords;              // on the lock over the gun on show
    std::vector<Ref<ui::Text>> warnings;  // the locked guns' warnings: guns 2 and 3

    // Writes the warnings, from the levels won.
    void start() override;
    // Writes the texts of the gun on show, after the frame's browsing.
    void lateUpdate() override;
};

}  // namespace tw::scenes
