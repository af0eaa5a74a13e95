// The three menu screens built in code, in build order: 0 main menu (with the advertising
// service), 1 level selection, 2 weapon selection, 3 an empty mission. Every screen has the
// music ("bgSound") and button sound ("btnSound") objects; the builders keep references to
// what a test looks at.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/browser.h"
#include "engine/platform/network.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/gun_selection.h"
#include "game/menus/level_handler.h"
#include "game/menus/menu_handler.h"
#include "game/services/mob_ads_network.h"
#include "kits/ads/ads_sdk.h"
#include "tests/support/connected_fixture.h"

namespace tw::test {

enum SceneIndex : int { kMenu = 0, kLevels = 1, kGuns = 2, kMission = 3 };

class MenuTest : public ConnectedTest {
protected:
    MenuTest() {
        AdsSdkDef quick;
        quick.initializeSeconds = 0.1f;
        quick.loadSeconds = 0.1f;
        runtime_.system<AdsSdk>().configure(quick);
        SceneList& list = runtime_.sceneList();
        list.add("menu", [this](Scene&) { buildMenu(); });
        list.add("levels", [this](Scene&) { buildLevels(); });
        list.add("guns", [this](Scene&) { buildGuns(); });
        list.add("mission", [](Scene&) {});
    }

    // Loads the screen and runs its first frame (start and update).
    void open(int index) {
        runtime_.loadScene(index);
        frames(2);
    }
    SettingsStore& store() { return runtime_.settings(); }
    AdsSdk& sdk() { return runtime_.system<AdsSdk>(); }
    static bool shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    static bool interactable(const Ref<ui::CanvasGroup>& g) { return g && g->interactable; }
    // The button sound played, and is rewound for the next check.
    bool clicked() {
        const bool played = button_ && button_->isPlaying();
        if (button_) button_->stop();
        return played;
    }
    // Holds the back key for the next frame and runs it.
    void pressBack() {
        auto& script = runtime_.system<InputSystem>().scripted();
        const int next = runtime_.time().frameCount() + 1;
        script.at(next).keyDown(Key::Escape);
        script.at(next + 1).keyUp(Key::Escape);
        frames(2);
    }
    // Runs frames until the asynchronous load replaces the screen (at most a second). Takes
    // its own handle: the screen's field goes with the screen.
    void finishLoad(AsyncHandle load) {
        for (int i = 0; i < 50 && load && !load->isDone(); ++i)
            frames(1);
        frames(1);
    }

    Ref<AudioSource> music_, button_;

    // Main menu.
    Ref<menuHandler> menu_;
    Ref<ui::Image> bar_;
    // Level selection.
    Ref<levelHandler> levels_;
    Ref<ui::Text> percent_;
    Ref<ui::CanvasGroup> leftBtn_, rightBtn_;
    // Weapon selection.
    Ref<gunSelection> guns_;
    Ref<AudioSource> yeah_;
    std::vector<Ref<Animator>> gunAnimators_;

private:
    GameObject& make(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObjectDef def;
        def.name = name;
        def.active = active;
        def.parent = parent;
        return scene().create(def);
    }
    AudioSource& sound(const std::string& name, bool loop) {
        return make(name).addComponent<AudioSource>(AudioSourceDef{
            .clip = AudioClip::tone(330.0f, 1.0f), .loop = loop, .playOnAwake = false});
    }
    void sounds() {
        music_ = sound("bgSound", true);
        music_->volume = 0.3f;
        button_ = sound("btnSound", false);
    }
    // A hidden "loading" panel, kept in `panel`, with its bar `barName` below it; gives the bar.
    GameObject& loadingPanel(Ref<GameObject>& panel, const std::string& barName) {
        GameObject& loading = make("loading", false);
        panel = loading;
        return make(barName, true, &loading);
    }
    void pagingButtons() {
        leftBtn_ = make("leftBtn").addComponent<ui::CanvasGroup>();
        rightBtn_ = make("rightBtn").addComponent<ui::CanvasGroup>();
    }

    void buildMenu() {
        sounds();
        make("ads").addComponent<MobAdsNetwork>();
        auto& m = make("menu").addComponent<menuHandler>();
        GameObject& playBox = make("playBox");
        m.playBox = playBox;
        m.contiBtn = make("Continue", true, &playBox);
        m.privacyBox = make("privacyBox", false);
        m.exitBox = make("exitBox", false);
        GameObject& bar = loadingPanel(m.loading, "bar");
        bar_ = bar.addComponent<ui::Image>();
        bar_->setFillAmount(0.0f);
        m.bar = bar;
        m.newPrivacy = make("newPrivacy", false);
        menu_ = m;
    }

    void buildLevels() {
        sounds();
        pagingButtons();
        auto& l = make("levels").addComponent<levelHandler>();
        levels_ = l;
        l.privacyBox = make("privacyBox", false);
        l.levelSelection = make("levelSelection");
        l.loadingBar = loadingPanel(l.loading, "loadingBar");
        percent_ = l.loadingBar->addComponent<ui::Text>();
        l.levelParts = {make("page0"), make("page1", false)};
        for (int i = 1; i <= 8; ++i) {
            l.locks.emplace_back(make("lock" + std::to_string(i)));
            l.highlighter.emplace_back(make("highlight" + std::to_string(i), false));
        }
    }

    void buildGuns() {
        sounds();
        pagingButtons();
        yeah_ = sound("yeah", false);
        AnimatorControllerBuilder b;
        b.addTrigger("win");
        b.addState({.name = "idle"});
        std::shared_ptr<const AnimatorController> controller = b.build();
        auto& g = make("guns").addComponent<gunSelection>();
        gunAnimators_.clear();
        for (int i = 0; i < 3; ++i) {
            GameObject& display = make("gun" + std::to_string(i + 1), i == 0);
            gunAnimators_.emplace_back(
                make("model", true, &display).addComponent<Animator>(controller));
            g.hoverBoards.emplace_back(display);
        }
        g.warnings = {make("warning2", false), make("warning3", false)};
        g.unlockBtn = make("unlockBtn");
        g.gunLock = make("gunLock", false);
        g.bgMainSound = AudioClip::tone(220.0f, 2.0f);
        guns_ = g;
    }
};

}  // namespace tw::test
