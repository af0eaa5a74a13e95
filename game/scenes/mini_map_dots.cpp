/*
 * Each late update works in a fixed order: it lays out the dots, chooses what the two marks point
 * at, restores the marks to the end of the child list, then places them. Dots are a pool indexed
 * by position in the frame's icon list, so a dot may stand for a different icon from one frame to
 * the next. The start step must come first, since it gathers the possible targets and creates both
 * marks.
 */
#include "game/scenes/mini_map_dots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/objectives/count_points.h"
#include "game/objectives/final_point.h"
#include "game/objectives/target_handler.h"
#include "game/pictures/hud_icons.h"
#include "game/scenes/scene_kit.h"

namespace tw::scenes {

GameObject& MiniMapDots::dot(std::size_t i) {
    // Growing the list only adds empty references; the child element is made below, once per slot.
    if (dots_.size() <= i) dots_.resize(i + 1);
    if (!dots_[i]) {
        GameObject& g =
            element(gameObject(), "miniMapDot" + std::to_string(i), {0, 0}, {dotSize, dotSize});
        g.addComponent<ui::Image>().raycastTarget = false;
        dots_[i] = g;
    }
    return *dots_[i];
}

GameObject& MiniMapDots::mark(const char* name, int icon) {
    GameObject& g = element(gameObject(), name, {0, 0}, {markSize, markSize});
    auto& image = g.addComponent<ui::Image>();
    image.sprite = hudIcon(static_cast<HudIcon>(icon));
    image.raycastTarget = false;
    // Hidden until place() is given a target.
    g.setActive(false);
    return g;
}

void MiniMapDots::start() {
    // The checkpoints first, then the finish gates that the last of a course brings out.
    for (countPoints* p : runtime().findObjectsOfType<countPoints>(true))
        course_.emplace_back(p->gameObject());
    for (finalPoint* p : runtime().findObjectsOfType<finalPoint>(true))
        course_.emplace_back(p->gameObject());
    if (auto* t = runtime().findObjectOfType<targetHandler>(true)) ward_ = t->gameObject();
    goalMark_ = mark("miniMapGoal", static_cast<int>(HudIcon::MapGoal));
    wardMark_ = mark("miniMapWard", static_cast<int>(HudIcon::MapWard));
}

GameObject* MiniMapDots::goalShown() const {
    return goal_.get();
}
GameObject* MiniMapDots::wardShown() const {
    return warded_.get();
}

Vec2 MiniMapDots::markAt(const GameObject& m) const {
    const auto* r = m.getComponent<ui::RectTransform>();
    return r ? r->anchoredPosition() : Vec2{0.0f};
}

void MiniMapDots::place(GameObject& m, GameObject* on) {
    const MiniMap* map_ = map.get();
    // The radius test also guards the divisions below against zero.
    if (!on || !map_ || map_->viewRadius <= 0.0f) {
        if (m.activeSelf()) m.setActive(false);
        return;
    }
    const Vec3 d = on->transform().position() - map_->transform().position();
    Vec2 offset{d.x / map_->viewRadius, d.z / map_->viewRadius};
    // Beyond the map: on the box's edge, the way it lies.
    const float far = std::max(std::abs(offset.x), std::abs(offset.y));
    // Dividing both parts by the larger keeps the direction. With a radius of 150, a target 300
    // east and 150 north gives (2, 1), which becomes (1, 0.5).
    if (far > 1.0f) offset /= far;
    const auto* box = getComponent<ui::RectTransform>();
    // Half the mark's size comes off so that the whole picture stays inside the box at offset 1: a
    // 200 box and a 26 mark give 87.
    const Vec2 half = box ? box->sizeDelta * 0.5f - Vec2{markSize * 0.5f} : Vec2{0.0f};
    m.getComponent<ui::RectTransform>()->setAnchoredPosition(offset * half);
    if (!m.activeSelf()) m.setActive(true);
}

void MiniMapDots::lateUpdate() {
    std::vector<MiniMap::Placed> placed;
    if (MiniMap* m = map.get()) placed = m->visibleIcons();
    const auto* box = getComponent<ui::RectTransform>();
    const Vec2 half = box ? box->sizeDelta * 0.5f - Vec2{dotSize * 0.5f} : Vec2{0.0f};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        GameObject& g = dot(i);
        // Clamped on each axis separately, so (1.2, 0.5) becomes (1, 0.5), where place() would
        // scale both parts.
        const Vec2 at = glm::clamp(placed[i].offset, Vec2{-1.0f}, Vec2{1.0f}) * half;
        g.getComponent<ui::RectTransform>()->setAnchoredPosition(at);
        const Vec4 c = placed[i].icon->colour;
        g.getComponent<ui::Image>()->color = Color{c.r, c.g, c.b, c.a};
        if (!g.activeSelf()) g.setActive(true);
    }
    // Dots left over from a busier frame are hidden but stay in the pool.
    for (std::size_t i = placed.size(); i < dots_.size(); ++i) {
        if (GameObject* g = dots_[i].get(); g && g->activeSelf()) g->setActive(false);
    }
    shown_ = static_cast<int>(placed.size());

    // The next checkpoint: the first of the course still out in the level in play.
    goal_.reset();
    for (const Ref<GameObject>& c : course_) {
        if (GameObject* g = c.get(); g && g->activeInHierarchy()) {
            goal_ = *g;
            break;
        }
    }
    GameObject* w = ward_.get();
    warded_ = w && w->activeInHierarchy() ? Ref<GameObject>(*w) : Ref<GameObject>();
    // Drawn over the dots: the marks are the box's last children, the heart last. They are
    // moved only when a new dot has joined the box, as every move changes the hierarchy.
    const int last = transform().childCount() - 1;
    GameObject* goalMark = goalMark_.get();
    GameObject* wardMark = wardMark_.get();
    // Testing the heart alone is enough, as the star is moved together with it. The star goes
    // first: from star 3, heart 4, new dot 5, the two moves give dot 3, star 4, heart 5.
    if (wardMark && goalMark && wardMark->transform().siblingIndex() != last) {
        goalMark->transform().setSiblingIndex(last);
        wardMark->transform().setSiblingIndex(last);
    }
    if (goalMark) place(*goalMark, goal_.get());
    if (wardMark) place(*wardMark, warded_.get());
}

}  // namespace tw::scenes
