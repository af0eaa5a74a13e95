// AnnouncementShow: shows an announcement's text only while its animator plays the
// announcement. The animator stays disabled until the level's course announces; once
// enabled it plays its one state, and the text shows until that state's first play ends.
// The text is hidden from the start and whenever the animator is disabled or inactive, and
// while the game is stopped (time scale 0): an announcement frozen half-way would stand over
// the pause popup. After the resume it shows for the rest of its time.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw::scenes {

class AnnouncementShow : public Behaviour {
public:
    Ref<Animator> animator;  // the announcement's animator; none: the text stays hidden
    Ref<GameObject> text;    // the object shown while it plays (a child of this object)

    // True while the animator is enabled on an active object and its state's first play runs,
    // and the game's time runs.
    bool playing() const;

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void show(bool shown);
};

}  // namespace tw::scenes
