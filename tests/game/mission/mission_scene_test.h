// The base of the fixtures that build a mission scene of their own: build index 0 is an empty
// main menu, 1 the mission scene that the derived fixture builds in buildMission.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/settings_store.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/mission/game_controler.h"
#include "tests/support/connected_fixture.h"

namespace tw::test {

class MissionSceneTest : public ConnectedTest {
protected:
    MissionSceneTest() {
        runtime_.sceneList().add("menu", [](Scene&) {});
        runtime_.sceneList().add("mission", [this](Scene& s) { buildMission(s); });
    }

    // Makes the mission scene's objects and its gameControler, filling the controller's fields.
    virtual void buildMission(Scene& s) = 0;

    SettingsStore& store() { return runtime_.settings(); }
    GameManager& gm() { return GameManager::Instance(); }

    // Loads the mission on `level` and runs its first frame (awake, then start and update);
    // the story panel shows.
    void loadMission(int level) {
        store().setInt(keys::kCurrentLevel, level);
        runtime_.loadScene(1);
        frames(2);
        ASSERT_NE(runtime_.findObjectOfType<gameControler>(true), nullptr)
            << "the mission scene did not load";
    }

    // Gives `c` what every ending uses: its popups and play-control canvases (by the
    // controller's indices), a kill target per level, and 120 s for each level.
    static void giveOutcome(gameControler& c, std::vector<Ref<GameObject>> popUps,
                            std::vector<Ref<ui::Canvas>> canvases, std::vector<int> targets) {
        c.popUps = std::move(popUps);
        c.gameCanvas = std::move(canvases);
        c.levelTime = std::vector<float>(targets.size(), 120.0f);
        c.levelTargets = std::move(targets);
    }
};

}  // namespace tw::test
