/*
 * Follows scripted touches through their phases and checks their effect on the primary mouse
 * button, the press list and the camera axes. A script sets cues by frame, run() records the first
 * touch after each frame, and expectSeen() compares that record with a table. Other tests step
 * frames by hand when they need the second finger or the mouse state. A touch that ends or is
 * cancelled stays listed for one more frame, so its last phase can be read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"

namespace tw::test {
namespace {

using Phase = TouchPhase;

// One frame's record. When touches is 0 the other fields are fillers and are not compared.
struct Seen {
    int touches;
    Phase phase;
    Vec2 position;
    Vec2 delta;
};

class TouchTest : public InputTest {
protected:
    // What Input shows of the first touch after each of `frames` frames.
    std::vector<Seen> run(int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            frame();
            // With no touch there is nothing to read at index 0, so a filler row keeps one entry
            // per frame and the indices in step with the table.
            if (Input::touchCount() == 0) {
                seen.push_back({0, Phase::Began, Vec2(0.0f), Vec2(0.0f)});
                continue;
            }
            const Touch t = Input::getTouch(0);
            seen.push_back({Input::touchCount(), t.phase, t.position, t.deltaPosition});
        }
        return seen;
    }
};

void expectSeen(const std::vector<Seen>& got, const std::vector<Seen>& want) {
    // Guards the indexing below. A fatal failure in a helper leaves the helper, not the test that
    // called it.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(got[i].touches, want[i].touches);
        if (want[i].touches == 0) continue;
        EXPECT_EQ(got[i].phase, want[i].phase);
        EXPECT_EQ(got[i].position, want[i].position);
        EXPECT_EQ(got[i].delta, want[i].delta);
    }
}

TEST_F(TouchTest, ScriptedTouchGoesThroughEveryPhase) {
    script.at(2).touchBegin(0, {100, 200});
    script.at(3).touchMove(0, {130, 240});
    script.at(5).touchMove(0, {130, 240});  // no movement: still Stationary
    // Two moves in one frame add up to one change: from (130,240) to (110,250) is (-20,10), and
    // the point between is not seen.
    script.at(6).touchMove(0, {120, 240}).touchMove(0, {110, 250});
    script.at(7).touchEnd(0);

    expectSeen(run(8), {
                           {0, Phase::Began, {}, {}},
                           {1, Phase::Began, {100, 200}, {0, 0}},
                           {1, Phase::Moved, {130, 240}, {30, 40}},
                           {1, Phase::Stationary, {130, 240}, {0, 0}},
                           {1, Phase::Stationary, {130, 240}, {0, 0}},
                           {1, Phase::Moved, {110, 250}, {-20, 10}},
                           {1, Phase::Ended, {110, 250}, {0, 0}},
                           {0, Phase::Began, {}, {}},
                       });
}

TEST_F(TouchTest, TapWithinOneFrameStillLastsAFrame) {
    // The move is taken into the first frame, so the touch begins at (55,60) with no delta, while
    // the end is put off to frame 2. Without that wait a quick tap would not be seen at all.
    script.at(1).touchBegin(3, {50, 60}).touchMove(3, {55, 60}).touchEnd(3);
    expectSeen(run(3), {
                           {1, Phase::Began, {55, 60}, {0, 0}},
                           {1, Phase::Ended, {55, 60}, {0, 0}},
                           {0, Phase::Began, {}, {}},
                       });
}

TEST_F(TouchTest, SecondFingerTapWithinOneFrameStillLastsAFrame) {
    script.at(1).touchBegin(0, {10, 10});  // holds the primary mouse button
    // Finger 0 already holds the mouse button, so this tap changes no button state. The wait for
    // its end has to come from the finger itself.
    script.at(2).touchBegin(1, {50, 60}).touchEnd(1);
    frame();
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).phase, Phase::Began);
    frame();
    EXPECT_EQ(Input::getTouch(1).phase, Phase::Ended);
}

TEST_F(TouchTest, FingersKeepTheirOrderAndIds) {
    script.at(1).touchBegin(0, {10, 10});
    script.at(2).touchBegin(1, {20, 20});
    script.at(3).touchCancel(0);
    frame();
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).phase, Phase::Began);
    frame();
    // The cancelled finger keeps index 0 for this frame. In the next one finger 1 moves up to
    // index 0 but keeps its id, so code that follows a finger must go by id and not by index.
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Canceled);
    EXPECT_EQ(Input::getTouch(1).phase, Phase::Stationary);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
}

TEST_F(TouchTest, FirstTouchDrivesThePrimaryMouseButtonOnce) {
    script.at(1).touchBegin(0, {300, 400});
    script.at(2).touchBegin(1, {900, 100}).touchMove(0, {310, 420});
    // The finger that drives the mouse leaves while the other stays down; the button must go up
    // now and not pass to finger 1.
    script.at(3).touchEnd(0);
    script.at(4).touchEnd(1);

    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 400));
    // The interface sees the finger once, not a second time as the mouse.
    ASSERT_EQ(input.presses().size(), 1u);
    EXPECT_EQ(input.presses()[0].fingerId, 0);

    frame();
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(310, 420));  // the second finger does not move it
    // One entry per finger and none for the mouse, although the button is held.
    EXPECT_EQ(input.presses().size(), 2u);

    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    frame();
    EXPECT_FALSE(Input::getMouseButtonUp(0));  // the second finger never held it
}

TEST_F(TouchTest, CameraAxesFollowTheFirstTouch) {
    script.at(1).touchBegin(0, {600, 300});  // where a touch begins is no movement
    script.at(2).touchMove(0, {620, 290});
    frame();
    EXPECT_EQ(Input::getAxis("Camera X"), 0.0f);
    frame();
    // The touch moved by (20,-10), read at a tenth per pixel.
    EXPECT_FLOAT_EQ(Input::getAxis("Camera X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Camera Y"), -1.0f);
    frame();
    // The axis shows the movement of one frame, so a finger at rest reads zero instead of holding
    // 2.
    EXPECT_EQ(Input::getAxis("Camera X"), 0.0f);
}

}  // namespace
}  // namespace tw::test
