#include "kits/joystick/joystick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drive_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "kits/joystick/joystick_button.h"
#include "kits/joystick/joystick_look.h"
#include "kits/joystick/key_shortcut.h"

namespace tw::test {
namespace {

class JoystickTest : public DriveTest {
protected:
    // Reads the published axes, not the stick itself. An axis that does not exist also reads 0, so
    // tests that care about the difference ask axisExists as well.
    Vec2 axes() const {
        return {VirtualInput::getAxis("Horizontal"), VirtualInput::getAxis("Vertical")};
    }
};

TEST_F(JoystickTest, DragPublishesTheNamedAxesAndReleaseResetsThem) {
    Joystick& j = stick();
    EXPECT_TRUE(VirtualInput::axisExists("Horizontal"));
    EXPECT_TRUE(VirtualInput::axisExists("Vertical"));
    // The number of the frame that the next frames(1) will run. Events at f + 1 and later wait for
    // the following steps, so all of them can be scheduled up front.
    const int f = nextFrame();
    script().at(f).touchBegin(3, screenAt({0, 0}));
    script().at(f + 1).touchMove(3, screenAt({50, 0}));
    script().at(f + 2).touchMove(3, screenAt({-30, 100}));
    script().at(f + 3).touchMove(3, screenAt({0, -400}));  // beyond the range, off the stick
    script().at(f + 4).touchEnd(3);

    frames(1);
    EXPECT_TRUE(j.held());
    expectNear({axes(), 0}, {0, 0, 0});
    frames(1);
    expectNear({axes(), 0}, {0.5f, 0, 0});
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.5f);  // readers of the named axis see it
    frames(1);
    // The offset (-30, 100) is (-0.3, 1.0) in stick units, with a length of about 1.044. Dividing
    // by that length gives about (-0.287, 0.958): the direction stays and only the length is cut.
    const float len = std::sqrt(0.3f * 0.3f + 1.0f);  // clamped to the unit circle
    expectNear({axes(), 0}, {-0.3f / len, 1.0f / len, 0});
    frames(1);
    expectNear({axes(), 0}, {0, -1, 0});  // a held finger keeps the stick wherever it goes
    frames(1);
    EXPECT_FALSE(j.held());
    expectNear({axes(), 0}, {0, 0, 0});
}

TEST_F(JoystickTest, MouseDragsTheStickToo) {
    stick({-400, -150});
    const int f = nextFrame();
    script().at(f).mouseDown(0, screenAt({-400, -150}));
    // Up by 75 pixels from the stick's centre at y = -150, hence 0.75.
    script().at(f + 1).mouseMove(screenAt({-400, -75}));
    script().at(f + 2).mouseUp(0);
    frames(2);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 0.75f);
    frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 0.0f);
}

TEST_F(JoystickTest, RangeIsInReferencePixelsWhateverTheScreen) {
    // At twice the reference height the stick's centre lies 800 screen pixels left of the middle
    // instead of 400. A drag of 100 screen pixels is 50 reference pixels, so half deflection.
    screen::setSize(2560, 1440);  // twice the reference height: everything twice as large
    stick({-400, 0});
    const Vec2 centre{1280, 720};
    const int f = nextFrame();
    script().at(f).touchBegin(0, centre + Vec2(-800, 0));
    script().at(f + 1).touchMove(0, centre + Vec2(-800 + 100, 0));
    frames(2);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Horizontal"), 0.5f);
}

TEST_F(JoystickTest, ResponseHasARadialDeadZoneAndStaysWithinTheUnitCircle) {
    struct Case {
        Vec2 offset;
        float deadZone;
        Vec2 want;
    };
    // The dead zone is measured on the length, not on each axis, which is why (0.3, 0.4) is dead
    // at 0.5. Beyond it the rest is stretched over the full range: (0.55 - 0.1) / (1 - 0.1) = 0.5,
    // so output starts from 0 at the edge without a jump.
    const Case cases[] = {
        {{0.05f, 0.0f}, 0.1f, {0, 0}},        // inside the dead zone
        {{0.1f, 0.0f}, 0.1f, {0, 0}},         // on its edge
        {{0.55f, 0.0f}, 0.1f, {0.5f, 0}},     // rescaled beyond it
        {{0.0f, -1.0f}, 0.1f, {0, -1}},       // full deflection stays full
        {{3.0f, 4.0f}, 0.0f, {0.6f, 0.8f}},   // beyond the range: clamped, direction kept
        {{0.3f, 0.4f}, 0.5f, {0, 0}},         // length 0.5 is still dead
        {{0.5f, 0.5f}, -1.0f, {0.5f, 0.5f}},  // a negative dead zone is none
        {{0.5f, 0.0f}, 5.0f, {0, 0}},         // a dead zone past the edge leaves all dead
        {{NAN, 0.5f}, 0.1f, {0, 0}},          // not a number reads as centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << " dz " << c.deadZone);
        const Vec2 got = joystickResponse(c.offset, c.deadZone);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f);
        EXPECT_NEAR(got.y, c.want.y, 1e-5f);
    }
}

TEST_F(JoystickTest, OnlyPressesThatBeginOnTheVisibleStickGrabIt) {
    Joystick& j = stick({-400, 0});
    int clicks = 0;
    // A button drawn over the stick's right half takes the presses there.
    GameObject& cover = element(canvas(), "cover", {-320, 0}, {60, 60});
    // The cover spans x from -350 to -290 and the stick from -500 to -300, so the press at -320
    // lies on both. The click count shows which of them received it.
    cover.addComponent<ui::Button>().onClick.addListener([&clicks] { ++clicks; });

    const int f = nextFrame();
    script().at(f).touchBegin(1, screenAt({0, 0}));         // elsewhere on the screen
    script().at(f + 1).touchMove(1, screenAt({-400, 50}));  // sliding onto it is no grab
    script().at(f + 2).touchEnd(1);
    script().at(f + 3).touchBegin(2, screenAt({-320, 0}));  // on the covering button
    script().at(f + 4).touchEnd(2);
    frames(5);
    EXPECT_FALSE(j.held());
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 0.0f);
    EXPECT_EQ(clicks, 1);

    canvas().getComponent<ui::Canvas>()->setEnabled(false);  // controls hidden
    script().at(f + 5).touchBegin(4, screenAt({-400, 50}));
    frames(1);
    EXPECT_FALSE(j.held());
    canvas().getComponent<ui::Canvas>()->setEnabled(true);
    // Finger 4 went down while the canvas was hidden, so it is lifted first; the grab that follows
    // can then only come from finger 5's new press.
    script().at(f + 6).touchEnd(4);
    script().at(f + 7).touchBegin(5, screenAt({-400, 50}));
    frames(2);
    EXPECT_TRUE(j.held());
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 0.5f);
}

TEST_F(JoystickTest, TwoSticksTakeTheirOwnFingers) {
    Joystick* move = nullptr;
    Joystick* look = nullptr;
    // The second stick needs its own axis names before it wakes; otherwise it would try to
    // register the default names, which the first stick holds.
    scene().build([&](Scene&) {  // as a scene builder does: fields set before the sticks wake
        move = &stick({-400, 0});
        look = &element(canvas(), "look", {400, 0}, {200, 200}).addComponent<Joystick>();
        look->horizontalAxisName = "Look X";
        look->verticalAxisName = "Look Y";
        look->deadZone = 0.0f;
    });
    testing::internal::CaptureStderr();
    const int f = nextFrame();
    script().at(f).touchBegin(0, screenAt({-400, 0})).touchBegin(1, screenAt({400, 0}));
    // Both fingers move in the same frame: +100 up gives 1.0 on the first stick, while 350 - 400 =
    // -50 gives -0.5 on the second. Neither value may leak into the other's axes.
    script().at(f + 1).touchMove(0, screenAt({-400, 100})).touchMove(1, screenAt({350, 0}));
    frames(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no name clash
    EXPECT_TRUE(move->held());
    EXPECT_TRUE(look->held());
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Look X"), -0.5f);
}

TEST_F(JoystickTest, DisabledStickPublishesNothingAndIgnoresPresses) {
    Joystick& j = stick();
    const int f = nextFrame();
    // A press away from the centre deflects the stick in that same frame, with no move needed: 80
    // of 100 pixels gives 0.8.
    script().at(f).touchBegin(0, screenAt({0, 80}));
    frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 0.8f);

    // Disabling acts at once, without a frame in between: the finger is let go and the axis is
    // unregistered, which frees its name. Reading the missing axis gives 0, so a disabled stick
    // cannot leave stale steering behind.
    j.setEnabled(false);  // as when the boat runs aground: the held stick lets go
    EXPECT_FALSE(j.held());
    EXPECT_FALSE(VirtualInput::axisExists("Vertical"));
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 0.0f);
    script().at(f + 1).touchEnd(0);
    script().at(f + 2).touchBegin(1, screenAt({0, 80}));
    frames(2);
    EXPECT_FALSE(j.held());
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 0.0f);

    j.setEnabled(true);
    EXPECT_TRUE(VirtualInput::axisExists("Vertical"));
    // Finger 1 went down while the stick was disabled, so it is lifted before a new press is
    // tried. Finger 2 then gives 40 / 100 = 0.4.
    script().at(f + 3).touchEnd(1);
    script().at(f + 4).touchBegin(2, screenAt({0, 40}));
    frames(2);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 0.4f);
}

TEST_F(JoystickTest, RegistrationFollowsTheAxisOptionAndNames) {
    Joystick& j = stick();
    // Changed after the stick has registered both axes, so the next frame must give up the
    // vertical one. The finger is at (60, 60), but the unused direction reads 0 and the other
    // stays at 0.6.
    j.axesToUse = Joystick::AxisOption::OnlyHorizontal;
    script().at(nextFrame()).touchBegin(0, screenAt({60, 60}));
    frames(1);
    EXPECT_TRUE(VirtualInput::axisExists("Horizontal"));
    EXPECT_FALSE(VirtualInput::axisExists("Vertical"));  // free for the tilt steering, say
    expectNear({j.value(), 0}, {0.6f, 0, 0});

    // Renamed in mid-press: one frame later the old name is gone and the new one carries the held
    // value, so the finger need not be lifted.
    j.horizontalAxisName = "Steer";
    frames(1);
    EXPECT_FALSE(VirtualInput::axisExists("Horizontal"));
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Steer"), 0.6f);

    // A name another axis holds is refused once, and the stick leaves it alone.
    VirtualAxis tilt("Vertical");
    // Succeeds only because the stick has already released this name.
    ASSERT_TRUE(VirtualInput::registerAxis(tilt));
    tilt.update(0.25f);
    j.axesToUse = Joystick::AxisOption::Both;
    testing::internal::CaptureStderr();
    frames(2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("'Vertical'"), std::string::npos);
    // The stick is still held 60 pixels up, so 0.6 here would mean it had overwritten the other
    // axis; 0.25 shows that it did not.
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 0.25f);
}

TEST_F(JoystickTest, HandleFollowsTheFingerWithinTheRangeAndComesBack) {
    Joystick& j = stick();
    // The knob is a child of the stick, so its anchored position is the offset from the stick's
    // centre. (30, 40) has length 50 and is followed exactly; (300, 0) stops at 100.
    GameObject& knob = element(j.gameObject(), "knob", {0, 0}, {60, 60});
    j.handle = knob;
    auto* rect = knob.getComponent<ui::RectTransform>();
    const int f = nextFrame();
    script().at(f).touchBegin(0, screenAt({0, 0}));
    script().at(f + 1).touchMove(0, screenAt({30, 40}));
    script().at(f + 2).touchMove(0, screenAt({300, 0}));
    script().at(f + 3).touchEnd(0);
    frames(2);
    EXPECT_NEAR(rect->anchoredPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, 40.0f, 1e-3f);
    frames(1);
    EXPECT_NEAR(rect->anchoredPosition().x, 100.0f, 1e-3f);  // stops at the edge of the range
    frames(1);
    EXPECT_NEAR(rect->anchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(JoystickTest, StickWorksWhileTheGameIsPaused) {
    stick();
    // With the time scale at 0 no game time passes, yet a full deflection must still arrive within
    // one frame.
    runtime_.time().setTimeScale(0.0f);
    script().at(nextFrame()).touchBegin(0, screenAt({-100, 0}));
    frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Horizontal"), -1.0f);
}

TEST_F(JoystickTest, JumpButtonHoldsTheVirtualButtonFromTheNextFrame) {
    JoystickButton& jump = holdButton("JumpBtn", {500, -250});
    const Vec2 on = screenAt({500, -250});
    const int f = nextFrame();
    // The virtual button follows one frame behind the finger. Pressed at f, it reads down at f + 1
    // and stays held at f + 2; lifted at f + 3, it reads up at f + 4. The down and up signals must
    // not be read on the press or release frame itself.
    script().at(f).touchBegin(7, on);
    script().at(f + 3).touchEnd(7);

    frames(1);
    EXPECT_TRUE(jump.held());
    EXPECT_FALSE(VirtualInput::getButton("Jump"));  // shows from the next frame
    frames(1);
    EXPECT_TRUE(VirtualInput::getButton("Jump"));
    EXPECT_TRUE(VirtualInput::getButtonDown("Jump"));
    frames(1);
    EXPECT_TRUE(VirtualInput::getButton("Jump"));
    EXPECT_FALSE(VirtualInput::getButtonDown("Jump"));
    frames(1);
    EXPECT_FALSE(jump.held());
    frames(1);
    EXPECT_FALSE(VirtualInput::getButton("Jump"));
    EXPECT_TRUE(VirtualInput::getButtonUp("Jump"));
}

TEST_F(JoystickTest, DisabledJumpButtonIgnoresPressesAndLetsGoOfAHeldOne) {
    JoystickButton& jump = holdButton("JumpBtn", {500, -250});
    const Vec2 on = screenAt({500, -250});
    const int f = nextFrame();
    script().at(f).touchBegin(0, on);
    // Two frames, because the virtual button shows only on the frame after the press.
    frames(2);
    ASSERT_TRUE(VirtualInput::getButton("Jump"));
    jump.setEnabled(false);
    frames(1);
    EXPECT_FALSE(jump.held());
    EXPECT_FALSE(VirtualInput::getButton("Jump"));

    // The old finger lifts and a new one presses while the button is disabled. Three frames cover
    // f + 3 to f + 5, so a press that was wrongly accepted at f + 4 would have shown by f + 5.
    script().at(f + 3).touchEnd(0);
    script().at(f + 4).touchBegin(1, on);
    frames(3);
    EXPECT_FALSE(jump.held());
    EXPECT_FALSE(VirtualInput::getButton("Jump"));

    script().at(f + 6).touchEnd(1);
    frames(1);
    // Enabled again with no finger on it, before the press at f + 7, so the button seen at f + 8
    // can only come from that new press.
    jump.setEnabled(true);
    script().at(f + 7).touchBegin(2, on);
    frames(2);
    EXPECT_TRUE(VirtualInput::getButton("Jump"));
}

// Keys push a stick as a finger does, and only where a finger could: on screen and on top.
TEST_F(JoystickTest, KeysPushTheStickFullyWhileItShowsAndAFingerTakesOver) {
    Joystick& j = stick({-400, -150});
    j.keys = {.left = {Key::LeftArrow, Key::A},
              .right = {Key::RightArrow},
              .up = {Key::UpArrow},
              .down = {Key::DownArrow}};
    const int f = nextFrame();
    script().at(f).keyDown(Key::A);
    frames(1);
    EXPECT_TRUE(j.keyPushed());
    expectNear({axes(), 0}, {-1, 0, 0});
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -1.0f) << "read by name, as the stick's";
    script().at(f + 1).keyDown(Key::UpArrow);
    frames(1);
    expectNear({axes(), 0}, {-std::sqrt(0.5f), std::sqrt(0.5f), 0});  // within the circle
    script().at(f + 2).keyDown(Key::RightArrow);
    frames(1);
    expectNear({axes(), 0}, {0, 1, 0});  // both sides held: centred that way

    // A finger on the stick wins over the keys, and the keys come back when it lifts.
    script().at(f + 3).touchBegin(0, screenAt({-400, -150}));
    script().at(f + 4).touchMove(0, screenAt({-400, -200}));
    frames(2);
    EXPECT_TRUE(j.held());
    expectNear({axes(), 0}, {0, -0.5f, 0});
    script().at(f + 5).touchEnd(0);
    frames(2);
    expectNear({axes(), 0}, {0, 1, 0});

    script().at(f + 7).keyUp(Key::A).keyUp(Key::UpArrow).keyUp(Key::RightArrow);
    frames(1);
    EXPECT_FALSE(j.keyPushed());
    expectNear({axes(), 0}, {0, 0, 0});
}

TEST_F(JoystickTest, KeysDoNothingWhileTheStickIsHiddenOrCovered) {
    Joystick& j = stick({-400, -150});
    j.keys.up = {Key::W};
    script().at(nextFrame()).keyDown(Key::W);
    frames(1);
    ASSERT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 1.0f);

    canvas().getComponent<ui::Canvas>()->setEnabled(false);  // the mode's controls hidden
    frames(1);
    EXPECT_FALSE(j.keyPushed());
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 0.0f) << "a held key lets go with the stick";
    canvas().getComponent<ui::Canvas>()->setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 1.0f) << "still held: pushes again";

    // A popup over the stick (drawn later, taking presses) covers it from the keys too.
    GameObject& popup = element(canvas(), "popup", {0, 0}, {1280, 720});
    frames(1);
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 0.0f);
    popup.setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(VirtualInput::getAxis("Vertical"), 1.0f);
}

// A key holds a button as a finger does: through its event trigger, so that what the trigger
// runs besides the virtual button (the machine gun's fire control) runs for the key too.
TEST_F(JoystickTest, KeysHoldAButtonThroughItsEventTrigger) {
    JoystickButton& fire = holdButton("FireBtn", {500, -250});
    fire.buttonName = "Fire";
    fire.keys = {Key::Space};
    int downs = 0, ups = 0;
    auto* trigger = fire.getComponent<ui::EventTrigger>();
    ASSERT_TRUE(trigger);
    trigger->onPointerDown.addListener([&] { ++downs; });
    trigger->onPointerUp.addListener([&] { ++ups; });

    const int f = nextFrame();
    script().at(f).keyDown(Key::Space);
    frames(1);
    EXPECT_TRUE(fire.held());
    EXPECT_TRUE(fire.keyHeld());
    frames(1);
    EXPECT_TRUE(VirtualInput::getButton("Fire"));
    frames(3);
    EXPECT_EQ(downs, 1) << "held: one press";
    script().at(f + 5).keyUp(Key::Space);
    frames(1);
    EXPECT_FALSE(fire.held());
    EXPECT_EQ(ups, 1);
    frames(1);
    EXPECT_FALSE(VirtualInput::getButton("Fire"));

    // A finger already on it keeps it; the key changes nothing.
    script().at(f + 7).touchBegin(0, screenAt({500, -250}));
    script().at(f + 8).keyDown(Key::Space);
    script().at(f + 9).keyUp(Key::Space);
    frames(3);
    EXPECT_TRUE(fire.held());
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);
    script().at(f + 10).touchEnd(0);
    frames(1);
    EXPECT_FALSE(fire.held());

    // Hidden while the key holds it: the press ends, as a finger's does.
    script().at(f + 11).keyDown(Key::Space);
    frames(1);
    ASSERT_TRUE(fire.held());
    canvas().getComponent<ui::Canvas>()->setEnabled(false);
    frames(1);
    EXPECT_FALSE(fire.held());
    EXPECT_EQ(ups, 3);
    // Disabled (a locked drive): the key does nothing.
    canvas().getComponent<ui::Canvas>()->setEnabled(true);
    fire.setEnabled(false);
    frames(2);
    EXPECT_FALSE(fire.held());
    EXPECT_EQ(downs, 3);
}

TEST_F(JoystickTest, AKeyShortcutClicksItsButtonOncePerPressWhereAFingerCould) {
    GameObject& g = element(canvas(), "BowUpBtn", {500, 40}, {150, 70});
    auto& button = g.addComponent<ui::Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    g.addComponent<KeyShortcut>().keys = {Key::R};

    const int f = nextFrame();
    script().at(f).keyDown(Key::R);
    script().at(f + 3).keyUp(Key::R);
    frames(4);
    EXPECT_EQ(clicks, 1) << "held down: one click";
    button.interactable = false;
    script().at(f + 4).keyDown(Key::R);
    script().at(f + 5).keyUp(Key::R);
    frames(2);
    EXPECT_EQ(clicks, 1) << "not interactable";
    button.interactable = true;
    canvas().getComponent<ui::Canvas>()->setEnabled(false);
    script().at(f + 6).keyDown(Key::R);
    script().at(f + 7).keyUp(Key::R);
    frames(2);
    EXPECT_EQ(clicks, 1) << "hidden";
    canvas().getComponent<ui::Canvas>()->setEnabled(true);
    script().at(f + 8).keyDown(Key::R);
    frames(1);
    EXPECT_EQ(clicks, 2);
}

// The stick's pictures are round: clear in the corners of their square, drawn within the
// circle (the base faint in the middle with a brighter ring at its rim, the knob solid); a
// stick that wears them still takes a press anywhere in its square.
TEST_F(JoystickTest, TheRoundPicturesLeaveTheSquareThatTakesPresses) {
    const auto alphaAt = [](const ui::Sprite& s, float u, float v) {  // 0..1 from the top left
        const int x = std::min(static_cast<int>(u * s.width), s.width - 1);
        const int y = std::min(static_cast<int>(v * s.height), s.height - 1);
        return (*s.pixels)[static_cast<std::size_t>((y * s.width + x) * 4 + 3)];
    };
    const ui::SpriteRef base = joystickBaseSprite();
    const ui::SpriteRef knob = joystickKnobSprite();
    ASSERT_TRUE(base && knob && base->pixels && knob->pixels);
    EXPECT_EQ(base, joystickBaseSprite()) << "made once";
    for (const ui::Sprite* s : {base.get(), knob.get()}) {
        SCOPED_TRACE(s->name);
        EXPECT_EQ(s->width, s->height);
        for (const Vec2 corner : {Vec2{0.02f, 0.02f}, Vec2{0.98f, 0.02f}, Vec2{0.1f, 0.9f}})
            EXPECT_EQ(alphaAt(*s, corner.x, corner.y), 0) << "clear outside the circle";
    }
    const int middle = alphaAt(*base, 0.5f, 0.5f);
    const int ring = alphaAt(*base, 0.5f, 0.5f - 0.46f);  // near the rim, straight up
    EXPECT_GT(middle, 20) << "the base shows faintly";
    EXPECT_LT(middle, 80) << "and the game shows through it";
    EXPECT_GT(ring, middle + 60) << "its ring is brighter";
    EXPECT_GT(alphaAt(*knob, 0.5f, 0.5f), 200) << "the knob is solid";

    Joystick& j = stick();
    j.gameObject().addComponent<ui::Image>().sprite = base;
    const int f = nextFrame();
    script().at(f).touchBegin(3, screenAt({-95, 95}));  // a corner, outside the ring
    script().at(f + 1).touchMove(3, screenAt({-95, 195}));
    frames(3);
    EXPECT_TRUE(j.held());
    EXPECT_GT(axes().y, 0.85f) << "the drag up pushes the stick up";
    script().at(nextFrame()).touchEnd(3);
    frames(1);
}

}  // namespace
}  // namespace tw::test
