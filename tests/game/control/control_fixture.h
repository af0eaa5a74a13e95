// Small scenes for the control components: a 1280 × 720 screen, scripted input, a main camera,
// a floor, and a bare mission controller that knows a player.
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/mission/game_controler.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

class ControlTest : public RuntimeTest {
protected:
    ControlTest() { screen::setSize(1280, 720); }

    ScriptedInput& script() { return runtime_.system<InputSystem>().scripted(); }
    int nextFrame() { return runtime_.time().frameCount() + 1; }
    GameManager& gm() { return GameManager::Instance(); }

    // Replaces the scene with an empty one.
    void freshScene() {
        runtime_.sceneList().add("empty", [](Scene&) {});
        runtime_.loadScene(runtime_.sceneList().count() - 1);
        frames(1);
    }
    GameObject& make(const std::string& name, Vec3 at = Vec3(0.0f), GameObject* parent = nullptr,
                     const std::string& tag = "Untagged") {
        return scene().create({.name = name, .tag = tag, .parent = parent, .localPosition = at});
    }
    // A main camera at `at` looking along +z.
    Camera& mainCamera(Vec3 at = {0, 0, -10}) {
        GameObject& g = make("Main Camera", at, nullptr, "MainCamera");
        return g.addComponent<Camera>();
    }
    // A static floor whose top is at y = 0.
    GameObject& floor(float size = 200.0f) {
        GameObject& g = make("floor", {0, -0.5f, 0});
        g.addComponent<BoxCollider>(BoxColliderDef{.size = {size, 1, size}});
        return g;
    }
    // A mission controller with no levels, whose player is `player`.
    gameControler& controller(GameObject* player = nullptr) {
        auto& c = make("controller").addComponent<gameControler>();
        if (player) c.gamePlayer = *player;
        return c;
    }
};

}  // namespace tw::test
