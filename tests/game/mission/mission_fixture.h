// A mission scene built in code: eight level roots, the three modes' objects and poses, the
// popups and control canvases, the named sound objects and a controller that knows them all.
// Build index 0 is an empty main menu, 1 the mission.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/browser.h"
#include "engine/platform/network.h"
#include "engine/platform/settings_store.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/core/game_manager.h"
#include "game/mission/fading_process.h"
#include "game/mission/game_controler.h"
#include "game/mission/time_handler.h"
#include "kits/minimap/mini_map.h"
#include "kits/path/path_container.h"
#include "kits/path/path_follower.h"
#include "kits/weapons/weapon_launcher.h"
#include "tests/game/mission/mission_scene_test.h"

namespace tw::test {

// Builds a small mission scene in code and wires it to a real gameControler, so tests can drive
// the controller without scene data. A test adjusts levelTargets and levelTime, then calls
// startMission; the base class loads the scene, which runs buildMission, and that fills m and
// hands the same objects to the controller. From then on tests act through ctl() and look at the
// result through m, popup() and canvas(). Each load of the mission, including one the controller
// starts for the next level, builds a new scene and refills m.
inline constexpr int kLevels = 8;

// What the builder made, for the test to look at (the references empty out when the scene
// goes).
struct MissionScene {
    Ref<gameControler> controller;
    std::vector<Ref<GameObject>> levels;
    std::vector<Ref<GameObject>> popUps;
    std::vector<Ref<ui::Canvas>> canvases;
    std::vector<Ref<GameObject>> levelObjects;
    std::vector<Ref<ui::Text>> targetTexts;
    Ref<GameObject> story, skip, animationRoot, map, gunMsg, wavy, armyBoat;
    Ref<MeshRenderer> flatSea;
    Ref<GameObject> gunner, ship, autoBoat;
    Ref<PathFollower> follower;
    Ref<WeaponLauncher> launcher;
    // Held by shared pointer rather than as a reference into the scene; resetting m makes a new
    // sprite, so compare against it only after the load.
    ui::SpriteRef crossHair = std::make_shared<ui::Sprite>();
    std::vector<Ref<PathContainer>> paths;
    Ref<AudioSource> water, music, button;
    Ref<fadingProcess> fade;
    Ref<ui::Image> fadeImage;
    Ref<TimeHandler> clock;  // the countdown, on a text mesh of its own
    Ref<ui::Text> timeText;  // the controller's timetxt
};

// The settings below must be changed before startMission, since the controller gets copies of them
// while the scene is built. ctl(), popup() and canvas() need a loaded mission.
class MissionTest : public MissionSceneTest {
protected:
    gameControler& ctl() { return *m.controller; }

    // Loads the mission on `level` and runs its first frame (awake, then start and update).
    void startMission(int level) { loadMission(level); }
    // Closes the story panel and begins play at once.
    void beginPlay() {
        ctl().hidegamestory();
        frames(1);
    }
    // An emptied reference counts as not shown, so this can be asked after the scene has gone.
    bool shown(const Ref<GameObject>& g) const { return g && g->activeSelf(); }
    bool popup(int index) const { return shown(m.popUps[static_cast<std::size_t>(index)]); }
    bool canvas(int index) const {
        const auto& c = m.canvases[static_cast<std::size_t>(index)];
        return c && c->enabled();
    }

    // Indexed by level minus one: levelTargets[3] is the kill target of the mission started with
    // startMission(4).
    std::vector<int> levelTargets = std::vector<int>(kLevels, 3);
    std::vector<float> levelTime = std::vector<float>(kLevels, 120.0f);  // seconds per level
    MissionScene m;

private:
    GameObject& make(Scene& s, const std::string& name, bool active = true,
                     GameObject* parent = nullptr) {
        GameObjectDef def;
        def.name = name;
        def.active = active;
        def.parent = parent;
        return s.create(def);
    }
    // Silent until something plays it, so a test that finds it playing knows the game started it.
    AudioSource& sound(Scene& s, const std::string& name, bool loop) {
        auto& src = make(s, name).addComponent<AudioSource>(AudioSourceDef{
            .clip = AudioClip::tone(330.0f, 1.0f), .loop = loop, .playOnAwake = false});
        return src;
    }

    void buildMission(Scene& s) override {
        // The lists below are filled by appending, so without this reset a second load would leave
        // 16 levels, with the old scene's emptied references first.
        m = {};
        GameObject& levelsParent = make(s, "levels");
        for (int i = 0; i < kLevels; ++i)
            m.levels.emplace_back(make(s, "level" + std::to_string(i + 1), false, &levelsParent));
        // The three poses are kept neither in m nor in the controller's fields, so their object
        // names matter. Their positions differ, which lets a test tell which pose was used.
        GameObject& shooterPos = make(s, "shooterPos");
        shooterPos.transform().setPosition({1, 2, 3});
        shooterPos.transform().setEulerAngles({0, 90, 0});
        make(s, "Boat1Pos").transform().setPosition({10, 0, 10});
        make(s, "autoBoatPos").transform().setPosition({-10, 0, -10});
        m.water = sound(s, "waterSound", true);
        m.music = sound(s, "bgSound", true);
        m.button = sound(s, "btnSound", false);

        m.gunner = make(s, "gunner", false);
        m.ship = make(s, "ship", false);
        GameObject& autoBoat = make(s, "autoBoat", false);
        m.autoBoat = autoBoat;
        m.follower = autoBoat.addComponent<PathFollower>();
        m.follower->speed = 8.0f;
        // Active itself, but a child of the inactive autoBoat, so it comes alive only once the
        // boat is switched on.
        m.launcher = make(s, "machineGun", true, &autoBoat).addComponent<WeaponLauncher>();
        for (int i = 0; i < 2; ++i) {
            auto& path = make(s, "path" + std::to_string(i)).addComponent<PathContainer>();
            path.localPoints = {{0, 0, 0}, {0, 0, 100}};
            m.paths.emplace_back(path);
        }
        m.wavy = make(s, "wavySea");
        m.flatSea = make(s, "flatSea").addComponent<MeshRenderer>(Mesh::plane(10.0f));
        // Only the renderer is off; the flat sea's object stays active, while the wavy sea starts
        // out visible.
        m.flatSea->setEnabled(false);
        m.armyBoat = make(s, "armyBoat");

        GameObject& mapObject = make(s, "map");
        mapObject.addComponent<MiniMap>();
        m.map = mapObject;
        m.story = make(s, "Story", false);
        m.skip = make(s, "skipBtnCanvas", false);
        m.animationRoot = make(s, "levelAnimation", false);
        m.gunMsg = make(s, "gunMsg", false);
        // Objects 0 and 1 start active and 2 to 5 inactive, so switching in either direction can
        // be seen.
        for (int i = 0; i < 6; ++i)
            m.levelObjects.emplace_back(make(s, "levelObject" + std::to_string(i), i < 2));
        for (int i = 0; i < 7; ++i)
            m.popUps.emplace_back(make(s, "popup" + std::to_string(i), false));
        for (int i = 0; i < 5; ++i) {
            auto& c = make(s, "canvas" + std::to_string(i)).addComponent<ui::Canvas>();
            m.canvases.emplace_back(c);
        }
        for (int i = 0; i < 3; ++i)
            m.targetTexts.emplace_back(
                make(s, "target" + std::to_string(i)).addComponent<ui::Text>());
        GameObject& fadeObject = make(s, "fade");
        m.fadeImage = fadeObject.addComponent<ui::Image>();
        m.fade = fadeObject.addComponent<fadingProcess>();
        // An enabled fadingProcess begins its run by itself, so it is switched off here until the
        // game asks for a fade.
        m.fade->setEnabled(false);
        GameObject& clockObject = make(s, "countdown");
        clockObject.addComponent<ui::TextMesh>();
        m.clock = clockObject.addComponent<TimeHandler>();
        m.timeText = make(s, "timeText").addComponent<ui::Text>();

        // Made last, when all it refers to exists; its fields are filled here, before the first
        // frame runs its awake and start.
        auto& c = make(s, "controller").addComponent<gameControler>();
        c.levelsParent = levelsParent;
        c.playerShooter = {m.gunner};
        c.playerShip = {m.ship};
        c.firstPersonShooter = {m.autoBoat};
        c.autoBoatPaths = m.paths;
        c.waveWater = {m.wavy, m.flatSea->gameObject()};
        c.armyBoat = m.armyBoat;
        c.map = m.map;
        c.Story = m.story;
        c.skipBtnCanvas = m.skip;
        c.levelAnimations = {m.animationRoot};
        c.levelObjects = m.levelObjects;
        c.gunMsg = m.gunMsg;
        c.targetTexts = m.targetTexts;
        c.fadingScript = m.fade;
        c.crossHair = m.crossHair;
        giveOutcome(c, m.popUps, m.canvases, levelTargets);
        // Must follow giveOutcome, which sets every level to 120 s and would overwrite the test's
        // own times.
        c.levelTime = levelTime;
        c.timetxt = m.timeText;
        m.controller = c;
    }
};

}  // namespace tw::test
