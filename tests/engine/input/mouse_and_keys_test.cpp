/*
 * Runs scripted mouse, key and tilt cues and compares Input's state after each frame. Cues are
 * tied to a frame number or to a time and are delivered as frame() advances. Down and up show for
 * one frame each, while held state and tilt last until another cue changes them. The table tests
 * run one frame per row, so the position of a row decides which frame it describes.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace tw::test {
namespace {

class MouseAndKeysTest : public InputTest {};

TEST_F(MouseAndKeysTest, MouseButtonGoesDownIsHeldAndGoesUp) {
    // Frame 4 has no cue, which is why the press reads Stationary there after moving in frame 3.
    script.at(2).mouseDown(0, {640, 360});
    script.at(3).mouseMove({650, 360});
    script.at(5).mouseUp(0);

    struct Want {
        bool down, held, up;
        TouchPhase phase;  // of the mouse's press, when there is one
    };
    const Want want[] = {
        {false, false, false, TouchPhase::Began},      // frame 1: no press
        {true, true, false, TouchPhase::Began},        // 2
        {false, true, false, TouchPhase::Moved},       // 3
        {false, true, false, TouchPhase::Stationary},  // 4
        {false, false, true, TouchPhase::Ended},       // 5
        {false, false, false, TouchPhase::Began},      // 6: no press
    };
    for (const Want& w : want) {
        const int f = frame();
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(Input::getMouseButtonDown(0), w.down);
        EXPECT_EQ(Input::getMouseButton(0), w.held);
        EXPECT_EQ(Input::getMouseButtonUp(0), w.up);
        // The frame of the release still counts as a press, with phase Ended; the list is empty
        // from the frame after.
        const bool pressing = w.down || w.held || w.up;
        // Fatal on purpose: the lines below index the first press and must not run on an empty
        // list.
        ASSERT_EQ(input.presses().size(), pressing ? 1u : 0u);
        if (!pressing) continue;
        EXPECT_EQ(input.presses()[0].fingerId, kMouseFingerId);
        EXPECT_EQ(input.presses()[0].phase, w.phase);
    }
    EXPECT_EQ(Input::mousePosition(), Vec2(650, 360));
}

TEST_F(MouseAndKeysTest, OtherButtonsAreNotPresses) {
    script.at(1).mouseDown(1, {10, 10});
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_FALSE(Input::getMouseButton(0));
    // A button that no cue has touched reads as not held.
    EXPECT_FALSE(Input::getMouseButton(7));
    EXPECT_TRUE(input.presses().empty());
}

TEST_F(MouseAndKeysTest, KeysGoDownAreHeldAndGoUp) {
    script.at(1).keyDown(Key::Escape);
    script.at(3).keyUp(Key::Escape);
    // Taken together, the two cues would cancel out, so the key is down in frame 4 and its release
    // shows in frame 5.
    script.at(4).keyDown(Key::Space).keyUp(Key::Space);  // within one frame

    struct Want {
        Key key;
        bool down, held, up;
    };
    const Want want[] = {
        {Key::Escape, true, true, false},   // frame 1
        {Key::Escape, false, true, false},  // 2
        {Key::Escape, false, false, true},  // 3
        {Key::Space, true, true, false},    // 4: the release waits a frame
        {Key::Space, false, false, true},   // 5
    };
    for (const Want& w : want) {
        const int f = frame();
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(Input::getKeyDown(w.key), w.down);
        EXPECT_EQ(Input::getKey(w.key), w.held);
        EXPECT_EQ(Input::getKeyUp(w.key), w.up);
    }
}

// Reads the back key in update, as a menu does.
class BackKeyWatcher : public Behaviour {
public:
    int pressed = 0;
    void update() override {
        // Counts frames in which the key went down, not frames in which it is held, so one long
        // press adds one.
        if (Input::getKeyDown(Key::Escape)) ++pressed;
    }
};

TEST_F(MouseAndKeysTest, InputKeepsWorkingAtTimeScaleZero) {
    auto& watcher = runtime_.activeScene().create("menu").addComponent<BackKeyWatcher>();
    // Scaled time stands still from here, yet updates still run and cues by frame number still
    // arrive; a pause menu depends on both.
    runtime_.time().setTimeScale(0.0f);
    script.at(2).keyDown(Key::Escape);
    script.at(3).keyUp(Key::Escape).tilt({0.0f, -1.0f, 0.0f});
    frame();
    frame();
    // Frame 2 brought the press; reading before frame 3 shows that it was counted when it went
    // down, not on release.
    EXPECT_EQ(watcher.pressed, 1);
    frame();
    EXPECT_EQ(Input::acceleration(), Vec3(0.0f, -1.0f, 0.0f));
}

TEST_F(MouseAndKeysTest, TiltHoldsUntilTheScriptChangesIt) {
    script.at(2).tilt({0.1f, 0.2f, -0.9f});
    script.at(4).tilt({0.0f, 0.0f, -1.0f});
    frame();
    EXPECT_EQ(Input::acceleration(), Vec3(0.0f));  // no accelerometer reads zero
    frame();
    frame();
    // Frame 3 has no tilt cue, so the value from frame 2 is still there.
    EXPECT_EQ(Input::acceleration(), Vec3(0.1f, 0.2f, -0.9f));
    frame();
    EXPECT_EQ(Input::acceleration(), Vec3(0.0f, 0.0f, -1.0f));
}

TEST_F(MouseAndKeysTest, CuesByTimeArriveInTheFrameThatReachesThem) {
    script.atTime(0.06).keyDown(Key::Return);  // the end of frame 3
    // Added after the later cue but due first, so delivery goes by time and not by the order of
    // the calls.
    script.atTime(0.0).keyDown(Key::W);
    EXPECT_FALSE(script.finished());
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::W));
    frame();
    EXPECT_FALSE(Input::getKey(Key::Return));
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::Return));
    // True once the last cue has been delivered; before the first frame it was false.
    EXPECT_TRUE(script.finished());
}

TEST_F(MouseAndKeysTest, CuesForPastFramesArriveInTheNextFrame) {
    frame();
    frame();
    // Two frames have already run, so frame 1 is past. The cue is not dropped but comes with frame
    // 3.
    script.at(1).keyDown(Key::D);
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::D));
}

}  // namespace
}  // namespace tw::test
