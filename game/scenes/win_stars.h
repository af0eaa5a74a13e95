// WinStars: the win popup's three stars, earned by how the level was won (game/core/
// progress.h: one for the win, one for half the health kept, one for a third of the clock
// left). When the popup shows it reads the player's health bar and the clock, lights the
// stars earned in gold and leaves the others dim, and keeps the level's best.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {
namespace ui {
class Image;
}
}  // namespace tw

namespace tw::scenes {

class WinStars : public Behaviour {
public:
    std::vector<Ref<ui::Image>> stars;  // left to right

    // The stars of the last showing (0 before it).
    int earned() const { return earned_; }

    void onEnable() override;

private:
    int earned_ = 0;
};

// Paints `stars` (left to right): the first `lit` gold, the rest dim.
void paintStars(const std::vector<Ref<ui::Image>>& stars, int lit);

}  // namespace tw::scenes
