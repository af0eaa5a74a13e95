// A frame of the player-control components against the transform writes and physics step
// they boil down to: 50 moving props (endless spinners, roller tyres and ping-pong movers),
// one rolling ball on a floor, one bobbing boat whose automatic gun tracks 20 enemies inside
// its enemy zone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "game/control/ball_control_script.h"
#include "game/control/boat_phy.h"
#include "game/control/enable_boat_shoot.h"
#include "game/control/loop_rotate.h"
#include "game/control/move_tween.h"
#include "game/control/my_ball_script.h"
#include "game/control/my_player_look.h"
#include "game/control/rot_roller_tyres.h"
#include "game/core/game_manager.h"
#include "kits/weapons/weapon_controller.h"

namespace {

constexpr int kProps = 50;
constexpr int kEnemies = 20;
constexpr float kFrame = 0.02f;  // one fixed step a frame

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

struct Scene {
    std::vector<tw::GameObject*> props;
    tw::GameObject* ball = nullptr;
    tw::GameObject* boat = nullptr;
    tw::GameObject* gun = nullptr;
};

// The bodies, colliders and objects of the frame; with `controls`, the components that move
// them.
Scene build(tw::Runtime& rt, bool controls) {
    tw::Scene& s = rt.activeScene();
    Scene out;
    tw::GameObject& floor = s.create({.name = "floor", .localPosition = {0, -0.5f, 0}});
    floor.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {400, 1, 400}});
    s.create({.name = "Main Camera", .tag = "MainCamera", .localPosition = {0, 10, -30}})
        .addComponent<tw::Camera>();

    for (int i = 0; i < kProps; ++i) {
        tw::GameObject& p = s.create(
            {.name = "prop",
             .localPosition = {static_cast<float>(i % 10) * 3, 2, static_cast<float>(i / 10) * 3}});
        if (controls) {
            switch (i % 3) {
                case 0:
                    p.addComponent<tw::LoopRotate>();
                    break;
                case 1:
                    p.addComponent<tw::rotRollerTyres>();
                    break;
                default: {
                    auto& m = p.addComponent<tw::moveTween>();
                    m.direction = tw::moveTween::movingType::xz;
                    m.pos = p.transform().localPosition() + tw::Vec3(1, 0, 1);
                    m.timeTaken = 2.0f;
                }
            }
        }
        out.props.push_back(&p);
    }

    tw::GameObject& ball =
        s.create({.name = "ball", .tag = "Player", .localPosition = {-20, 0.5f, 0}});
    ball.addComponent<tw::SphereCollider>();
    ball.addComponent<tw::Rigidbody>();
    if (controls) {
        ball.addComponent<tw::myBallScript>();
        ball.addComponent<tw::ballControlScript>();
    }
    out.ball = &ball;

    tw::GameObject& boat = s.create({.name = "boat", .localPosition = {50, 0, 50}});
    tw::GameObject& zone = s.create({.name = "zone", .parent = &boat});
    zone.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {60, 10, 60}}).setIsTrigger(true);
    tw::GameObject& rest = s.create({.name = "rest", .parent = &boat});
    tw::GameObject& gun = s.create({.name = "gun", .parent = &boat, .localPosition = {0, 2, 0}});
    if (controls) {
        boat.addComponent<tw::boatPhy>();
        zone.addComponent<tw::enableBoatShoot>();
        gun.addComponent<tw::WeaponController>().weapons = {{.fireRate = 10, .range = 40}};
        gun.addComponent<tw::myPlayerLook>().defaultPos = rest;
    }
    out.boat = &boat;
    out.gun = &gun;

    for (int i = 0; i < kEnemies; ++i) {
        const float x = 50 + static_cast<float>(i % 5) * 5 - 10;
        const float z = 50 + static_cast<float>(i / 5) * 5 - 10;
        tw::GameObject& e = s.create({.name = "enemy", .tag = "Enemy", .localPosition = {x, 1, z}});
        e.addComponent<tw::SphereCollider>();
        e.addComponent<tw::Rigidbody>(tw::RigidbodyDef{.isKinematic = true});
    }
    rt.run(10, kFrame);  // started, the zone entered, the gun tracking
    return out;
}

void BM_ControlFrame(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    build(rt, true);
    if (!tw::GameManager::Instance().startShooting) state.SkipWithError("the gun is not tracking");
    for (auto _ : state)
        rt.step(kFrame);
}

// The same objects and bodies without the control components: one transform write for each
// object those components move, plus the bare frame with its physics step.
void BM_ControlFrame_Baseline(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    Scene scene = build(rt, false);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.5f;
        const tw::Quat turn = tw::angleAxis(angle, tw::kVecUp);
        for (tw::GameObject* p : scene.props)
            p->transform().setLocalRotation(turn);
        scene.ball->transform().setRotation(turn);
        scene.boat->transform().setLocalPosition({50, angle * 1e-4f, 50});
        scene.gun->transform().setRotation(turn);
        rt.step(kFrame);
    }
}

BENCHMARK(BM_ControlFrame);
BENCHMARK(BM_ControlFrame_Baseline);

}  // namespace
BENCHMARK_MAIN();
