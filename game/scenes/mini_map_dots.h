// MiniMapDots: draws the mini-map's icons as dots in the map's box on the interface. The box
// is this object's element; each frame every icon within the map's view radius gets a dot at
// its offset from the map's centre (east to the right, north up), in the icon's colour. Dots
// are child elements made as needed and hidden when not used. The player sits at the centre
// (a dot of its own, made by the scene).
//
// Two marks stand out from the dots, each a picture: a star on the next gate or checkpoint of
// the course in play, and a heart on the one the player protects. Each is kept on the box's
// edge, pointing the way, while it lies beyond what the map shows. Both are found in the scene
// when the dots start (every countPoints of the courses in course order, then the finish
// gates, finalPoint, that a course's last checkpoint brings out; the targetHandler),
// and each shows only while its object is out in the level in play.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "kits/minimap/mini_map.h"

namespace tw::scenes {

class MiniMapDots : public Behaviour {
public:
    Ref<MiniMap> map;        // the map whose icons are drawn; none: no dots
    float dotSize = 10.0f;   // reference pixels
    float markSize = 26.0f;  // of the star and the heart, reference pixels

    // Dots shown after the last frame.
    int dotsShown() const { return shown_; }
    // The checkpoint the star marks, the person the heart marks; nullptr when not shown.
    GameObject* goalShown() const;
    GameObject* wardShown() const;
    // Where a mark sits in the box, from its centre in reference pixels (east right, north up).
    Vec2 markAt(const GameObject& mark) const;

    void start() override;
    void lateUpdate() override;

private:
    GameObject& dot(std::size_t i);
    GameObject& mark(const char* name, int icon);
    void place(GameObject& mark, GameObject* on);
    std::vector<Ref<GameObject>> dots_;
    int shown_ = 0;
    std::vector<Ref<GameObject>> course_;  // every checkpoint of every course, in order
    Ref<GameObject> ward_;
    Ref<GameObject> goalMark_;
    Ref<GameObject> wardMark_;
    Ref<GameObject> goal_;    // the checkpoint under the star, or none
    Ref<GameObject> warded_;  // the person under the heart, or none
};

}  // namespace tw::scenes
