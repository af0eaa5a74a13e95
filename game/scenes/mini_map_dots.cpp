/*
 * Draws the map's visible icons as a reusable pool of image elements, where icon i takes dot i for
 * that frame. Dots are made on demand and hidden, not destroyed, when fewer icons show.
 */
#include "game/scenes/mini_map_dots.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/scene_kit.h"

namespace tw::scenes {

GameObject& MiniMapDots::dot(std::size_t i) {
    if (dots_.size() <= i) dots_.resize(i + 1);
    // An empty slot is either newly grown or has lost its object; both get a new element.
    if (!dots_[i]) {
        GameObject& g =
            element(gameObject(), "miniMapDot" + std::to_string(i), {0, 0}, {dotSize, dotSize});
        g.addComponent<ui::Image>().raycastTarget = false;
        dots_[i] = g;
    }
    return *dots_[i];
}

void MiniMapDots::lateUpdate() {
    std::vector<MiniMap::Placed> placed;
    if (MiniMap* m = map.get()) placed = m->visibleIcons();
    const auto* box = getComponent<ui::RectTransform>();
    // Half a dot is taken off so edge dots stay inside: a 200-wide box with 10-wide dots gives 95.
    const Vec2 half = box ? box->sizeDelta * 0.5f - Vec2{dotSize * 0.5f} : Vec2{0.0f};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        GameObject& g = dot(i);
        const Vec2 at = glm::clamp(placed[i].offset, Vec2{-1.0f}, Vec2{1.0f}) * half;
        g.getComponent<ui::RectTransform>()->setAnchoredPosition(at);
        const Vec4 c = placed[i].icon->colour;
        g.getComponent<ui::Image>()->color = Color{c.r, c.g, c.b, c.a};
        if (!g.activeSelf()) g.setActive(true);
    }
    // With 3 icons and 5 dots, dots 3 and 4 are hidden.
    for (std::size_t i = placed.size(); i < dots_.size(); ++i) {
        if (GameObject* g = dots_[i].get(); g && g->activeSelf()) g->setActive(false);
    }
    shown_ = static_cast<int>(placed.size());
}

}  // namespace tw::scenes
