// StageCamera: the view of one stage of a scene played to the player (level 1's opening
// animation). While its object is active it takes the view: every other enabled camera tagged
// "MainCamera" is switched off, so that its own Camera (on the same object, tagged
// "MainCamera") draws the frame; when its object goes inactive it switches back on the ones
// it switched off that are still there. Stages that hand over in one frame (one deactivated,
// the next activated) pass the view along.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class Camera;

class StageCamera : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Ref<Camera>> tookFrom_;
};

}  // namespace tw
