// The game's own scene list in a runtime of its own, driven as a player would: presses on the
// buttons on screen through the scripted input and the interface's hit test, and touches held
// on the on-screen controls. The autopilot of the program plays where a test needs a whole
// mission won through the controls; everywhere else the test scripts the input it needs.
#pragma once

#include <optional>
#include <string>

#include "app/autopilot.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "engine/pointer/pointer_system.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/core/stored_keys.h"
#include "game/mission/game_controler.h"
#include "game/scenes/game_scenes.h"
#include "kits/ads/ads_sdk.h"
#include "tests/support/connected_fixture.h"

namespace tw::test {

class ScenesTest : public ConnectedTest {
protected:
    ScenesTest() {
        screen::setSize(1280, 720);
        runtime_.system<PointerSystem>();
        AdsSdkDef ads;
        ads.initializeSeconds = 0.1f;
        ads.loadSeconds = 0.1f;
        ads.autoCloseAfterSeconds = 1.0f;
        runtime_.system<AdsSdk>().configure(ads);
        // No feed server in these tests: the feed fails quietly and retries.
        scenes::addGameScenes(runtime_.sceneList(), {.feedUrl = "http://127.0.0.1:9/feed"});
    }

    SettingsStore& store() { return runtime_.settings(); }
    GameManager& gm() { return GameManager::Instance(); }
    gameControler* controller() { return runtime_.findObjectOfType<gameControler>(); }
    bool shown(const char* name) { return runtime_.find(name) != nullptr; }
    int sceneIndex() { return runtime_.activeSceneIndex(); }

    void load(int index) {
        runtime_.loadScene(index);
        frames(2);
    }
    // Presses the button on screen; fails the test when it is not there to press.
    void press(const char* name) {
        ASSERT_TRUE(ui::pressButton(runtime_, name)) << "no button " << name << " on screen";
        frames(1);
    }
    // Straight into mission `level` with the story on screen.
    void startMission(int level) {
        store().setInt(keys::kCurrentLevel, level);
        store().setInt(keys::kAnim, 2);  // the opening animation has been seen: skip shows
        load(scenes::kMissionScene);
    }
    // Past the opening animation (level 1) and the story, into play.
    void beginPlay() {
        if (shown("SkipBtn")) {
            press("SkipBtn");
            ASSERT_TRUE(runUntil([&] { return shown("StoryPlayBtn"); }, 5.0f));
        }
        press("StoryPlayBtn");
        ASSERT_TRUE(controller() && controller()->playGame);
    }
    // Lets the autopilot play until `done` or `maxSeconds` of game time.
    template <class Fn>
    bool autoplayUntil(Fn done, float maxSeconds) {
        Autopilot pilot;
        bool held = false;
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && !held; ++i) {
            held = done();
            if (!held) pilot.beforeFrame(runtime_);
            frames(1);
        }
        pilot.letGo(runtime_);
        frames(1);
        return held || done();
    }
    // Holds finger `finger` down on the named control from the next frame on.
    void holdOn(int finger, const char* name, Vec2 offset = {0, 0}) {
        const GameObject* g = runtime_.find(name);
        ASSERT_TRUE(g) << "no control " << name << " on screen";
        const std::optional<ui::Rect> r = ui::screenRect(*g);
        ASSERT_TRUE(r);
        auto& script = runtime_.system<InputSystem>().scripted();
        script.at(nextFrame()).touchBegin(finger, r->center());
        if (offset != Vec2{0, 0})
            script.at(nextFrame() + 1).touchMove(finger, r->center() + offset);
        frames(2);
    }
    void lift(int finger) {
        runtime_.system<InputSystem>().scripted().at(nextFrame()).touchEnd(finger);
        frames(1);
    }
    bool decided() {
        gameControler* c = controller();
        return c && (c->gameWin || c->gameOver || c->timeOver);
    }
};

}  // namespace tw::test
