// The player's health bar, filled from the health of the level's control mode, and the
// enemies' bars that face the camera.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "game/hud/billboard_bar.h"
#include "game/hud/player_health_bar.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

// The constructor only stores the extras hook; it dereferences m.gunner, m.ship and m.gun when
// called, so the mission must have set them by then.
class HealthBarTest : public ObjectivesTest {
protected:
    HealthBarTest() {
        extras = [this](Scene& s) {
            auto& health = m.gunner->addComponent<CharacterHealth>();
            // A maximum other than 100 shows that the fill is health over maximum: 60 of 80 is
            // 0.75, where a fixed 100 would give 0.6.
            health.maximum = 80.0f;
            m.ship->addComponent<DamageReceiver>();
            m.gun->addComponent<DamageReceiver>();
            GameObject& barObject = make(s, "healthBar");
            bar = barObject.addComponent<ui::Image>();
            // No case expects 0.5, so a bar that is never written fails.
            bar->setFillAmount(0.5f);
            barObject.addComponent<PlayerHealthBar>();
        };
    }
    Ref<ui::Image> bar;
};

TEST_F(HealthBarTest, TheBarShowsTheHealthOfTheLevelsControlMode) {
    struct Case {
        int level;
        int gunnerHealth, shipPoints, gunPoints;
        float fill;
    };
    // In each row the two sources that do not count are full. Reading the wrong one gives a fill
    // of 1.0 and fails.
    const Case cases[] = {
        {1, 60, 100, 100, 0.75f},  // on foot: 60 of 80
        {2, 80, 35, 100, 0.35f},   // driving: the ship's 35 of 100
        {3, 80, 100, 64, 0.64f},   // first person: the gun position's points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startMission(c.level);
        // Health is set after startMission because the hook adds new components for each mission;
        // values set earlier would be on the previous ones.
        m.gunner->getComponent<CharacterHealth>()->setCurrent(static_cast<float>(c.gunnerHealth));
        m.ship->getComponent<DamageReceiver>()->hitPoints = c.shipPoints;
        m.gun->getComponent<DamageReceiver>()->hitPoints = c.gunPoints;
        frames(1);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    }
}

TEST_F(ObjectivesTest, WithoutAControlModeTheHealthBarKeepsItsFill) {
    Ref<ui::Image> bar;
    runtime_.sceneList().add("no mission", [&](Scene& s) {
        GameObject& g = make(s, "healthBar");
        bar = g.addComponent<ui::Image>();
        bar->setFillAmount(0.4f);
        g.addComponent<PlayerHealthBar>();
    });
    // Scenes are numbered in the order they are added, so index 2 relies on the fixture having
    // added two before this one.
    runtime_.loadScene(2);
    frames(3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
}

// Where frames are drawn the bar turns with the camera; where nothing is drawn (a headless
// run) it is left as it is.
TEST_F(ObjectivesTest, ABillboardBarFacesTheCameraWhileItOrbits) {
    runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
    Ref<Camera> camera;
    Ref<GameObject> barObject;
    extras = [&](Scene& s) {
        camera = make(s, "view", {0, 5, -10}).addComponent<Camera>();
        barObject = make(s, "enemyBar", {0, 2, 0});
        barObject->addComponent<BillboardBar>().m_Camera = camera;
    };
    startMission(1);
    // Eight steps of 45 degrees make a full circle. The camera moves before the frame runs, so the
    // bar has to catch up within that same frame. Rotations are compared, not positions: the bar
    // takes the camera's own orientation.
    for (int step = 0; step < 8; ++step) {
        camera->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 45.0f);
        camera->transform().lookAt(Vec3(0, 2, 0));
        frames(1);
        EXPECT_LT(angleBetween(barObject->transform().rotation(), camera->transform().rotation()),
                  0.1f)
            << "at step " << step;
    }
    runtime_.system<RenderSystem>().setRenderer(nullptr);
    const Quat turned = barObject->transform().rotation();
    // A quarter turn moves the camera well away from the bar's last rotation, so a bar that still
    // followed could not pass the exact comparison.
    camera->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90.0f);
    frames(1);
    EXPECT_EQ(barObject->transform().rotation(), turned);
}

}  // namespace
}  // namespace tw::test
