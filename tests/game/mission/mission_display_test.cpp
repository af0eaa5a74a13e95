// The countdown and wait texts, the screen fade and the pulsing image.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/core/game_manager.h"
#include "game/mission/fading_process.h"
#include "game/mission/stage_camera.h"
#include "game/mission/time_handler.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

class DisplayTest : public RuntimeTest {
protected:
    TimeHandler& makeClock(float minutes, float seconds, ui::TextMesh** mesh) {
        GameObject& g = scene().create("clock");
        *mesh = &g.addComponent<ui::TextMesh>();
        (*mesh)->text = "scene text";
        auto& clock = g.addComponent<TimeHandler>();
        clock.f_Munites = minutes;
        clock.f_Seconds = seconds;
        return clock;
    }
};

TEST_F(DisplayTest, ClockCountsDownOnlyWhileSwitchedOn) {
    ui::TextMesh* mesh = nullptr;
    makeClock(1, 0, &mesh);
    frames(3);
    EXPECT_EQ(mesh->text, "scene text");  // switch down: the scene's text stays
    GameManager::Instance().b_IsTimeEnable = true;
    frames(1);
    EXPECT_EQ(mesh->text, "0:59");  // minutes drop, seconds wrap at once
    seconds(50.0f);
    EXPECT_EQ(mesh->text, "0:9");
    runtime_.time().setTimeScale(0);
    frames(100);
    EXPECT_EQ(mesh->text, "0:9");
    runtime_.time().setTimeScale(1);
    seconds(9.5f);
    EXPECT_EQ(mesh->text, "0:0");
    EXPECT_TRUE(GameManager::Instance().b_IsTimeEnable);
    seconds(0.6f);
    EXPECT_FALSE(GameManager::Instance().b_IsTimeEnable);
    EXPECT_EQ(mesh->text, "0:0");
}

TEST_F(DisplayTest, ALongFrameStillEndsTheClock) {
    ui::TextMesh* mesh = nullptr;
    makeClock(0, 1, &mesh);
    GameManager::Instance().b_IsTimeEnable = true;
    runtime_.time().setMaximumDeltaTime(2.0f);
    runtime_.step(0.02f);  // 0:0 with 98 hundredths left
    runtime_.step(1.5f);   // the hundredths jump below 0
    EXPECT_FALSE(GameManager::Instance().b_IsTimeEnable);
}

TEST_F(DisplayTest, WaitTextAppearsAtStart) {
    GameObject& g = scene().create("wait");
    auto& text = g.addComponent<ui::Text>();
    g.addComponent<startText>().startingText = text;
    scene().create("no text").addComponent<startText>();  // nothing to write into
    frames(1);
    EXPECT_EQ(text.text, "Please Wait ... ");
}

TEST_F(DisplayTest, FadeRunsInToBlackHoldsAndOutThenSwitchesOff) {
    GameObject& g = scene().create("fade");
    auto& image = g.addComponent<ui::Image>();
    auto& fade = g.addComponent<fadingProcess>();
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_FALSE(GameManager::Instance().FadeProcess);
    seconds(0.5f);
    EXPECT_GT(image.color.a, 0.4f);
    EXPECT_LT(image.color.a, 1.0f);
    seconds(0.35f);  // ten steps of 0.07 s (each a whole number of frames)
    EXPECT_GE(image.color.a, 1.0f);
    EXPECT_EQ(image.color.r + image.color.g + image.color.b, 0.0f);
    seconds(1.0f);  // the hold
    EXPECT_GE(image.color.a, 1.0f);
    seconds(1.0f);
    EXPECT_GT(image.color.a, 0.0f);
    EXPECT_LT(image.color.a, 1.0f);
    EXPECT_TRUE(fade.enabled());
    seconds(0.8f);  // about 3.2 s in all, plus the rounding of each step to whole frames
    EXPECT_LE(image.color.a, 0.0f);
    EXPECT_FALSE(fade.enabled());

    fade.setEnabled(true);  // a new run from transparent
    frames(1);
    EXPECT_LT(image.color.a, 0.2f);
    seconds(0.4f);
    fade.setEnabled(false);  // the skip: clear at once
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_FALSE(GameManager::Instance().FadeProcess);
}

TEST_F(DisplayTest, ImagePulsesBetweenOpaqueAndTheLowValue) {
    GameObject& g = scene().create("pulse");
    auto& image = g.addComponent<ui::Image>();
    auto& pulse = g.addComponent<UIopacityHandler>();
    pulse.fadingValue = 0.2f;
    seconds(0.9f);
    EXPECT_NEAR(image.fadeAlpha(), 0.2f, 1e-3f);
    seconds(0.7f);  // 1.6 s: half a second into the fade up
    EXPECT_NEAR(image.fadeAlpha(), 1.0f, 0.05f);
    seconds(1.0f);  // 2.6 s: back down
    EXPECT_NEAR(image.fadeAlpha(), 0.2f, 0.05f);
}

// A stage of a scene shown to the player takes the view with its own camera while it shows,
// and gives it back when it goes; stages that hand over in one frame pass it along.
TEST_F(DisplayTest, AStageCameraTakesTheViewWhileItsStageShows) {
    const auto camera = [&](const char* name, bool stage) -> GameObject& {
        GameObject& g = scene().create({.name = name, .tag = "MainCamera", .active = !stage});
        g.addComponent<Camera>();
        if (stage) g.addComponent<StageCamera>();
        return g;
    };
    GameObject& player = camera("playerCamera", false);
    GameObject& first = camera("firstStage", true);
    GameObject& second = camera("secondStage", true);
    frames(1);
    ASSERT_EQ(Camera::main(), player.getComponent<Camera>());
    first.setActive(true);
    EXPECT_EQ(Camera::main(), first.getComponent<Camera>());
    first.setActive(false);
    second.setActive(true);
    EXPECT_EQ(Camera::main(), second.getComponent<Camera>());
    second.setActive(false);
    EXPECT_EQ(Camera::main(), player.getComponent<Camera>());
    EXPECT_TRUE(player.getComponent<Camera>()->enabled());
}

}  // namespace
}  // namespace tw::test
