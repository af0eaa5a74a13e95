// A mission scene for the objectives: a controller with its popups, control canvases, target
// text, map, players of the three modes, finish objects and announcement animators, the
// game's combat rules registered, and whatever the test adds with `extras`. Build index 0 is
// an empty main menu, 1 the mission.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/mission/game_controler.h"
#include "game/objectives/mission_combat_rules.h"
#include "kits/minimap/mini_map.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

// Builds a mission scene in code and gives tests the helpers to start it, add objects and read how
// it ended. The constructor only registers the scenes; build runs when the mission is loaded,
// replaces the handles in m, wires the controller and calls extras last. Whatever build reads,
// such as extras and levelTargets, must therefore be set before startMission. A second
// startMission makes a new set of objects, so tests should go through m again and not keep
// references from the earlier load.
inline constexpr int kMissionLevels = 8;

// Handles to the objects of the latest load. They are empty until the mission is loaded, and a Ref
// tests false once its object is gone.
struct ObjectivesScene {
    Ref<gameControler> controller;
    Ref<CombatRulesRegistration> rules;
    // The order matters: the controller's popup constants are used as indexes into this list.
    std::vector<Ref<GameObject>> popUps;
    std::vector<Ref<ui::Canvas>> canvases;
    std::vector<Ref<GameObject>> finishes;  // one per level
    std::vector<Ref<Animator>> announcements;
    Ref<ui::Text> targetText;
    Ref<GameObject> map, camera, player, gunner, cameraRig, ship, gun;
    Ref<AudioSource> headShot;
};

class ObjectivesTest : public RuntimeTest {
protected:
    ObjectivesTest() {
        runtime_.sceneList().add("menu", [](Scene&) {});
        // Captures the fixture and calls build at load time, so members changed after construction
        // still take effect.
        runtime_.sceneList().add("mission", [this](Scene& s) { build(s); });
    }

    SettingsStore& store() { return runtime_.settings(); }
    gameControler& ctl() { return *m.controller; }
    GameManager& gm() { return GameManager::Instance(); }

    // Loads the mission on `level`, runs its first frame and begins play (story closed).
    void startMission(int level) {
        // The level is handed over through the settings store alone, so it has to be written
        // before the scene is loaded.
        store().setInt("currentLevel", level);
        runtime_.loadScene(1);
        frames(2);
        // A fatal assertion in a helper leaves only the helper: the calling test goes on after
        // startMission returns, with the failure recorded.
        ASSERT_TRUE(m.controller) << "the mission scene did not load";
        ctl().hidegamestory();
        frames(1);
    }
    bool popup(int index) const {
        const auto& p = m.popUps[static_cast<std::size_t>(index)];
        // A popup that has been destroyed counts as not shown. The index is not checked, so the
        // mission must have been loaded before.
        return p && p->activeSelf();
    }
    bool gameOverShown() const { return popup(gameControler::kGameOverPopup); }
    bool winShown() const {
        return popup(gameControler::kWinPopup) || popup(gameControler::kFinalWinPopup);
    }
    // The controller's play-control canvases are all hidden (every ending hides them).
    bool controlsHidden() const {
        for (int i : {gameControler::kShooterCanvas, gameControler::kShipCanvas,
                      gameControler::kFirstPersonCanvas}) {
            // Only three of the five canvases are play controls; one that is still enabled is
            // enough for the answer false. The map, looked at last, has to be inactive as well.
            if (m.canvases[static_cast<std::size_t>(i)]->enabled()) return false;
        }
        return !m.map->activeSelf();
    }

    GameObject& make(Scene& s, const std::string& name, Vec3 at = Vec3(0.0f),
                     const std::string& tag = "Untagged", GameObject* parent = nullptr,
                     bool active = true) {
        return s.create(
            {.name = name, .tag = tag, .active = active, .parent = parent, .localPosition = at});
    }
    // A box collider of `size` at `at`, solid or a trigger.
    GameObject& box(Scene& s, const std::string& name, Vec3 at, Vec3 size,
                    const std::string& tag = "Untagged", bool trigger = false) {
        GameObject& g = make(s, name, at, tag);
        g.addComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
        return g;
    }
    // A weightless body with a unit box that game code moves by its transform.
    GameObject& mover(Scene& s, const std::string& name, Vec3 at, const std::string& tag) {
        GameObject& g = make(s, name, at, tag);
        g.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = true});
        g.addComponent<BoxCollider>();
        return g;
    }

    // Added to the mission scene after the controller and its objects.
    std::function<void(Scene&)> extras;
    // One entry for each level, copied to the controller while the scene is built.
    std::vector<int> levelTargets = std::vector<int>(kMissionLevels, 100);
    ObjectivesScene m;

private:
    void build(Scene& s) {
        // Drops the handles of an earlier load first. The lists below are filled by appending, so
        // without this a second load would leave 14 popups, and indexes 0 to 6 would still lead to
        // the old scene.
        m = {};
        // Parent of the level roots, which start inactive and are created in level order.
        GameObject& levels = make(s, "levels");
        for (int i = 0; i < kMissionLevels; ++i)
            make(s, "level" + std::to_string(i + 1), Vec3(0.0f), "Untagged", &levels, false);
        m.map = make(s, "map");
        m.map->addComponent<MiniMap>();
        m.camera = make(s, "camera");
        m.player = make(s, "player", Vec3(0.0f), "Player");
        m.gunner = make(s, "gunner", Vec3(0.0f), "Player", nullptr, false);
        m.cameraRig = make(s, "cameraRig", Vec3(0.0f), "Untagged", nullptr, false);
        m.ship = make(s, "ship", Vec3(0.0f), "Player", nullptr, false);
        m.gun = make(s, "gun", Vec3(0.0f), "Player", nullptr, false);
        // The popups start inactive, so one that is found active was opened during the test.
        for (int i = 0; i < 7; ++i)
            m.popUps.emplace_back(
                make(s, "popup" + std::to_string(i), Vec3(0.0f), "Untagged", nullptr, false));
        // The canvases, unlike the popups, are created on active objects, so a hidden one has been
        // switched off by code that ran later.
        for (int i = 0; i < 5; ++i)
            m.canvases.emplace_back(
                make(s, "canvas" + std::to_string(i)).addComponent<ui::Canvas>());
        for (int i = 0; i < kMissionLevels; ++i)
            m.finishes.emplace_back(
                make(s, "finish" + std::to_string(i + 1), Vec3(0.0f), "Untagged", nullptr, false));
        AnimatorControllerBuilder b;
        b.addState({.name = "show"});
        const auto popupController = b.build();
        for (int i = 0; i < 2; ++i) {
            auto& a =
                make(s, "announcement" + std::to_string(i)).addComponent<Animator>(popupController);
            // Starts disabled, so the single "show" state does not play until something enables
            // the animator.
            a.setEnabled(false);
            m.announcements.emplace_back(a);
        }
        m.targetText = make(s, "targetText").addComponent<ui::Text>();
        // The half-second tone is generated in code, so no sound asset is needed, and it stays
        // silent until it is played.
        m.headShot = make(s, "headShotSound")
                         .addComponent<AudioSource>(AudioSourceDef{
                             .clip = AudioClip::tone(440.0f, 0.5f), .playOnAwake = false});

        GameObject& host = make(s, "controller");
        auto& c = host.addComponent<gameControler>();
        c.levelsParent = levels;
        c.map = m.map;
        c.playerCam = m.camera;
        c.gamePlayer = m.player;
        // One group of objects for each control mode. The gunner needs two, the body and its
        // camera rig, while the ship and the gun have one each; all of them start inactive.
        c.playerShooter = {m.gunner, m.cameraRig};
        c.playerShip = {m.ship};
        c.firstPersonShooter = {m.gun};
        c.popUps = m.popUps;
        c.gameCanvas = m.canvases;
        c.targetText = m.targetText;
        c.levelFinalPoints = m.finishes;
        c.popupAnim = m.announcements;
        c.headShotSound = m.headShot;
        c.levelTargets = levelTargets;
        c.levelTime = std::vector<float>(kMissionLevels, 120.0f);
        m.controller = c;
        m.rules = host.addComponent<CombatRulesRegistration>();
        // Runs last, so a test's additions can use the controller and everything else in m; the
        // health bar tests add components to m.gunner, m.ship and m.gun this way.
        if (extras) extras(s);
    }
};

}  // namespace tw::test
