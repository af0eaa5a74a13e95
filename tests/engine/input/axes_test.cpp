/*
 * Checks what a named axis reads when keys, a script and virtual axes feed it. Each test prepares
 * its sources, runs frames until the cues have arrived, and then reads the value through the
 * static Input calls. Virtual axes register by name and are local objects here, so they drop out
 * again at the end of their scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/virtual_input.h"
#include "input_fixture.h"

namespace tw::test {
namespace {

class AxesTest : public InputTest {};

TEST_F(AxesTest, NamedAxesCombineKeysScriptAndVirtualAxes) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        float virtualHorizontal;  // 0: none registered
        float scriptHorizontal;   // 0: none set
        float want;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 0.0f, 0.0f, 0.0f},
        {"right arrow", {Key::RightArrow}, 0.0f, 0.0f, 1.0f},
        {"A", {Key::A}, 0.0f, 0.0f, -1.0f},
        {"both sides", {Key::LeftArrow, Key::D}, 0.0f, 0.0f, 0.0f},
        {"virtual stick", {}, 0.4f, 0.0f, 0.4f},
        {"key beats a smaller stick", {Key::D}, -0.3f, 0.0f, 1.0f},
        {"scripted axis", {}, 0.2f, -0.7f, -0.7f},
    };
    // Each case takes two frames of the same runtime: keys go down in frame `at` and come up in
    // the next, so they are released before the following case is read.
    int at = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Key k : c.keys)
            script.at(at).keyDown(k);
        script.at(at).axis("Horizontal", c.scriptHorizontal);
        // Declared inside the loop so that it unregisters itself before the next case; otherwise
        // its value would still feed the axis.
        VirtualAxis stick("Horizontal");
        if (c.virtualHorizontal != 0.0f) {
            VirtualInput::registerAxis(stick);
            stick.update(c.virtualHorizontal);
        }
        // frame() returns the number of the frame it ran. For the second case, with `at` 3, it
        // runs frame 2 with the earlier releases and then frame 3.
        while (frame() < at) {
        }
        EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), c.want);
        EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
        for (Key k : c.keys)
            script.at(at + 1).keyUp(k);
        at += 2;
    }
}

TEST_F(AxesTest, UnknownAxesReadZero) {
    script.at(1).keyDown(Key::Space);
    frame();
    EXPECT_EQ(Input::getAxis("Fire1"), 0.0f);
    EXPECT_EQ(Input::getAxis(""), 0.0f);
}

TEST_F(AxesTest, AxesOfVirtualNamesAloneReadTheVirtualAxis) {
    VirtualAxis tilt("Steer");
    ASSERT_TRUE(VirtualInput::registerAxis(tilt));
    tilt.update(-1.5f);  // steering values are not clamped
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Steer"), -1.5f);
}

TEST_F(AxesTest, SettingsCanBeChanged) {
    AxisDef fire;
    fire.name = "Fire";
    fire.positiveKeys = {Key::Space};
    // The axis list can be changed while running; the new entry is used from the next frame.
    input.axes().push_back(fire);
    script.at(1).keyDown(Key::Space);
    frame();
    EXPECT_EQ(Input::getAxis("Fire"), 1.0f);
}

TEST_F(AxesTest, CameraAxesFollowTheMouse) {
    script.at(1).mouseMove({100, 100});
    script.at(2).mouseMove({90, 130});
    frame();
    frame();
    // The mouse went from (100,100) to (90,130), so a movement of -10 and 30 reads as -1 and 3, a
    // tenth per pixel.
    EXPECT_FLOAT_EQ(Input::getAxis("Camera X"), -1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Camera Y"), 3.0f);
}

}  // namespace
}  // namespace tw::test
