// publicDetect: a bystander's link to its animator and the mission controller; it has no
// behaviour of its own.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"
#include "game/mission/mission_links.h"

namespace tw {

class publicDetect : public Behaviour {
public:
    void start() override {
        chAnim = getComponent<Animator>();
        GameControler = findMissionController();
    }

private:
    Ref<Animator> chAnim;
    Ref<gameControler> GameControler;
};

}  // namespace tw
