/*
 * Feeds window-style events into the live source and checks what Input shows frame by frame.
 * Pushed events wait until the next frame() takes them in, in the order they were pushed. An event
 * that would hide an earlier one in the same frame is held back, and so are those behind it.
 */
#include <gtest/gtest.h>

#include "engine/input/live_input.h"
#include "input_fixture.h"

namespace tw::test {
namespace {

// The live source takes the place of the fixture's script.
class LiveInputTest : public InputTest {
protected:
    LiveInputTest() : live(input.live()) {}
    LiveInput& live;
};

TEST_F(LiveInputTest, WindowPositionsAreFlippedToTheBottomLeft) {
    screen::setSize(800, 600);
    live.pushMouseButton(0, true, 100.0f, 50.0f);
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // Window y counts down from the top and Input's y counts up from the bottom: 600 - 50 = 550.
    EXPECT_EQ(Input::mousePosition(), Vec2(100.0f, 550.0f));
    live.pushFingerDown(77, 10.0f, 600.0f);
    live.pushMouseButton(0, false, 100.0f, 50.0f);
    frame();
    EXPECT_EQ(Input::getTouch(0).position, Vec2(10.0f, 0.0f));
}

TEST_F(LiveInputTest, ClickWithinOneFrameIsSpreadOverTwo) {
    live.pushMouseButton(0, true, 10.0f, 10.0f);
    // Taking the release in the same frame would leave no frame in which the button is held, so it
    // waits for the second one.
    live.pushMouseButton(0, false, 10.0f, 10.0f);
    live.pushKey(Key::Escape, true);  // after the click: waits with it
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getKey(Key::Escape));
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
}

TEST_F(LiveInputTest, FingersGetSmallIdsThatAreReused) {
    live.pushFingerDown(9001, 0.0f, 0.0f);
    live.pushFingerDown(4242, 0.0f, 0.0f);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The large window ids 9001 and 4242 are mapped to 0 and 1 in order of arrival.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);

    live.pushFingerUp(9001, 5.0f, 0.0f);
    live.pushFingerDown(1234, 50.0f, 0.0f);  // takes id 0 once the first finger has gone
    live.pushFingerCancel(4242);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Stationary);  // its cancel waits too
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    // The index in the touch list and the finger id are different things: the cancelled finger
    // with id 1 is still at index 0, and the newcomer follows it at index 1 with the freed id 0.
    EXPECT_EQ(Input::getTouch(1).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
}

TEST_F(LiveInputTest, TiltAndAxesHold) {
    live.setAcceleration({0.0f, 0.0f, -1.0f});
    live.setAxis("Vertical", 0.6f);
    frame();
    // Nothing is pushed for this second frame, so the values must carry over.
    frame();
    EXPECT_EQ(Input::acceleration(), Vec3(0.0f, 0.0f, -1.0f));
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.6f);
}

TEST_F(LiveInputTest, ReplacedSourceReleasesWhatItHeld) {
    live.pushFingerDown(1, 10.0f, 10.0f);
    live.pushKey(Key::UpArrow, true);
    frame();
    input.scripted();  // a test takes over from the window
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    // The finger was also holding the primary mouse button, so that has to be let go as well.
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getKeyUp(Key::UpArrow));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace tw::test
