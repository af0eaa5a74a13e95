// The page's tilt: the browser's device orientation, turned into the gravity the game reads, and
// steering through the game's calibration as a phone held on the page would.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/live_input.h"
#include "engine/input/virtual_input.h"
#include "game/control/calibration_input.h"
#include "tests/support/runtime_fixture.h"
#include "web/tilt.h"

namespace tw::test {
namespace {

void expectNearVec(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(Tilt, OrientationBecomesGravityInTheFrameOfTheScreen) {
    struct Case {
        const char* pose;
        float beta, gamma;
        int screenAngle;
        Vec3 gravity;
    } cases[] = {
        {"face up, upright screen", 0, 0, 0, {0, 0, -1}},
        {"face up, landscape", 0, 0, 90, {0, 0, -1}},
        {"standing upright", 90, 0, 0, {0, -1, 0}},
        {"right edge down, upright screen", 0, 30, 0, {0.5f, 0, -0.8660254f}},
        // Landscape (turned left): the phone's top is the screen's left, so a raised top edge
        // rolls gravity towards the screen's right.
        {"top edge raised, landscape", 30, 0, 90, {0.5f, 0, -0.8660254f}},
        {"top edge raised, landscape the other way", 30, 0, 270, {-0.5f, 0, -0.8660254f}},
        {"held up towards the player, landscape", 0, -60, 90, {0, -0.8660254f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        expectNearVec(gravityInScreenFrame(c.beta, c.gamma, c.screenAngle), c.gravity);
    }
}

// A phone held as a child holds it, tilted back towards them, then rolled like a wheel: the
// game takes the pose at the mission's start as neutral, and the roll steers.
class PageTiltTest : public RuntimeTest {
protected:
    void hold(float beta, float gamma) {
        runtime_.system<InputSystem>().live().setAcceleration(
            gravityInScreenFrame(beta, gamma, 90));
        frames(1);
    }
};

TEST_F(PageTiltTest, TheHeldPoseIsNeutralAndARollSteers) {
    runtime_.system<InputSystem>().live();
    hold(0, -40);  // landscape, leaning back towards the player
    GameObject& g = scene().create({.name = "tilt", .active = false});
    auto& steer = g.addComponent<calibrationInput>();
    steer.tiltAroundAxis = calibrationInput::AxisOptions::ForwardAxis;
    steer.mapping = {calibrationInput::MappingType::NamedAxis, "Steer"};
    g.setActive(true);
    frames(1);
    EXPECT_NEAR(VirtualInput::getAxis("Steer"), 0.0f, 1e-4f);
    hold(10, -40);  // the phone's top (the screen's left) raised a little: rolled right
    const float right = VirtualInput::getAxis("Steer");
    hold(-10, -40);
    const float left = VirtualInput::getAxis("Steer");
    EXPECT_GT(right, 0.3f);
    EXPECT_LT(left, -0.3f);
    EXPECT_NEAR(right, -left, 0.05f);
}

}  // namespace
}  // namespace tw::test
