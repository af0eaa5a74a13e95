/*
 * Drives the interface with scripted mouse and finger input and checks which control hears it.
 * Scripted input is put on numbered frames counted from nextFrame() and takes effect when frames()
 * runs them; ui::tap and ui::pressButton make a whole click without a script. The button tests use
 * click counters to show which button takes a press, what cancels it and how listeners come and
 * go. The event trigger tests look at press and release as separate reports, noted in the order
 * they arrive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

namespace tw::test {
namespace {

class ButtonTest : public UiTest {};

TEST_F(ButtonTest, ClickIsAPressAndAReleaseOverTheSameButton) {
    int clicks = 0;
    int neighbour = 0;
    GameObject& root = canvas();
    button(root, "PlayBtn", clicks);                   // covers 590..690 x 310..410
    button(root, "ContinueBtn", neighbour, {200, 0});  // covers 790..890
    const Vec2 on{640, 360};
    const Vec2 other{840, 360};
    const Vec2 off{100, 100};

    const int f = nextFrame();
    script().at(f).mouseDown(0, on);
    frames(3);
    EXPECT_EQ(clicks, 0);  // pressing alone does nothing
    script().at(f + 3).mouseUp(0);
    frames(1);
    EXPECT_EQ(clicks, 1);

    // Three gestures that must not click are put on frames f + 4 to f + 12 in advance, and the
    // nine frames below play them in one go.
    script().at(f + 4).mouseDown(0, on);
    script().at(f + 5).mouseMove(off);
    script().at(f + 6).mouseUp(0);  // slid off first
    script().at(f + 7).mouseDown(0, on);
    script().at(f + 8).mouseMove(other);
    script().at(f + 9).mouseUp(0);  // slid onto another button
    script().at(f + 10).mouseDown(0, off);
    script().at(f + 11).mouseMove(on);
    script().at(f + 12).mouseUp(0);  // began elsewhere
    frames(9);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(neighbour, 0);

    EXPECT_TRUE(ui::pressButton(runtime_, "PlayBtn"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TapWithAFingerClicksOnce) {
    int clicks = 0;
    button(canvas(), "PlayBtn", clicks);
    // The finger also drives the primary mouse button; the interface takes the press once.
    script().at(nextFrame()).touchBegin(0, {640, 360}).touchEnd(0);
    // Both ends of the touch fall in one frame, so press and release are handled together. The
    // frames after it would show a second click from the mouse side.
    frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TopMostOfOverlappingButtonsGetsThePress) {
    struct Case {
        const char* what;
        std::function<void(UiTest&, int& first, int& second)> build;
        int wantFirst, wantSecond;
    };
    // The buttons cover x 590..690 and 620..720, so the tap at x = 650 lies on both and the
    // drawing order decides.
    auto sameCanvas = [](UiTest& t, int& first, int& second) {
        GameObject& c = t.canvas();
        t.button(c, "Target", first, {0, 0});
        t.button(c, "Target", second, {30, 0});  // drawn later, so on top
    };
    // The popup is made first but has the higher order, 5 over 0, so the order of creation does
    // not decide here.
    auto higherOrderMadeFirst = [](UiTest& t, int& first, int& second) {
        t.button(t.canvas("Popup", 5), "Target", first, {0, 0});
        t.button(t.canvas("Controls", 0), "Target", second, {30, 0});
    };
    auto equalOrders = [](UiTest& t, int& first, int& second) {
        t.button(t.canvas("A", 2), "Target", first, {0, 0});
        t.button(t.canvas("B", 2), "Target", second, {30, 0});
    };
    auto childOverParent = [](UiTest& t, int& first, int& second) {
        // The child covers x 615..665 in the middle of its 400-wide parent, so the tap lies on
        // both.
        ui::Button& parent = t.button(t.canvas(), "Target", first, {0, 0}, {400, 400});
        t.button(parent.gameObject(), "Inner", second, {0, 0}, {50, 50});
    };
    const std::vector<Case> cases = {
        {"later sibling", sameCanvas, 0, 1},
        {"higher sort order", higherOrderMadeFirst, 1, 0},
        {"equal orders: later canvas", equalOrders, 0, 1},
        {"child over parent", childOverParent, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int first = 0;
        int second = 0;
        c.build(*this, first, second);
        ui::tap(runtime_, {650, 360});
        EXPECT_EQ(first, c.wantFirst);
        EXPECT_EQ(second, c.wantSecond);
        for (GameObject* root : scene().rootObjects())
            destroy(*root);
        frames(1);
    }
}

TEST_F(ButtonTest, WhatTakesThePressFromTheFrontButton) {
    // "Front" lies over "Back", inside a panel that covers the canvas.
    struct Case {
        const char* what;
        std::function<void(GameObject& canvas, GameObject& panel, ui::Button& front)> change;
        int wantFront, wantBack;
    };
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&, GameObject&, ui::Button&) {}, 1, 0},
        {"group not interactable swallows the press",
         [](GameObject&, GameObject& panel, ui::Button&) {
             // Front can no longer be clicked but still takes the press, so Back does not get it.
             panel.addComponent<ui::CanvasGroup>().interactable = false;
         },
         0, 0},
        {"nested groups combine",
         [](GameObject&, GameObject& panel, ui::Button& front) {
             // The inner group's true does not lift the outer group's false.
             panel.addComponent<ui::CanvasGroup>().interactable = false;
             front.gameObject().addComponent<ui::CanvasGroup>().interactable = true;
         },
         0, 0},
        {"disabled group has no effect",
         [](GameObject&, GameObject& panel, ui::Button&) {
             auto& g = panel.addComponent<ui::CanvasGroup>();
             g.interactable = false;
             g.setEnabled(false);
         },
         1, 0},
        {"group lets presses through",
         [](GameObject&, GameObject& panel, ui::Button&) {
             // The press passes through the panel and Front with it, and lands on Back.
             panel.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
         },
         0, 1},
        {"button not interactable",
         [](GameObject&, GameObject&, ui::Button& front) { front.interactable = false; }, 0, 0},
        {"inactive object",
         [](GameObject&, GameObject& panel, ui::Button&) { panel.setActive(false); }, 0, 1},
        {"image not a target and button disabled",
         [](GameObject&, GameObject&, ui::Button& front) {
             front.getComponent<ui::Image>()->raycastTarget = false;
             front.setEnabled(false);
         },
         0, 1},
        {"disabled canvas",
         [](GameObject& canvas, GameObject&, ui::Button&) {
             canvas.getComponent<ui::Canvas>()->setEnabled(false);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int front = 0;
        int back = 0;
        GameObject& root = canvas();
        // Back has to be made before the panel: of two siblings the later one is on top, and Front
        // must cover Back.
        button(root, "Back", back);
        GameObjectDef panelDef;
        panelDef.name = "Panel";
        panelDef.parent = &root;
        GameObject& panel = scene().create(panelDef);  // no rectangle: covers the canvas
        ui::Button& frontButton = button(panel, "Front", front);
        c.change(root, panel, frontButton);
        ui::tap(runtime_, {640, 360});
        EXPECT_EQ(front, c.wantFront);
        EXPECT_EQ(back, c.wantBack);
        destroy(root);
        frames(1);
    }
}

TEST_F(ButtonTest, ButtonsWorkAtTimeScaleZero) {
    int clicks = 0;
    button(canvas(), "ResumeBtn", clicks);
    // A paused game may stand at scale 0, and the button that ends the pause must still work.
    runtime_.time().setTimeScale(0.0f);
    ui::pressButton(runtime_, "ResumeBtn");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersAreAddedAndRemoved) {
    // The count comes from a listener that button() adds, which is why removeAllListeners() below
    // stops it at 2.
    int clicks = 0;
    ui::Button& b = button(canvas(), "Btn", clicks);
    std::vector<std::string> calls;
    const int a = b.onClick.addListener([&] { calls.push_back("a"); });
    b.onClick.addListener([&] { calls.push_back("b"); });
    int once = 0;
    // The id is known only once addListener returns, so the lambda holds the variable by reference
    // and reads it when the click comes.
    once = b.onClick.addListener([&] {
        calls.push_back("once");
        b.onClick.removeListener(once);  // removing itself while the click runs
    });
    b.onClick.removeListener(a);
    b.onClick.removeListener(999);  // unknown: nothing

    ui::pressButton(runtime_, "Btn");
    ui::pressButton(runtime_, "Btn");
    // The first click calls b and once, the second b alone. A listener that goes away during the
    // click does not disturb the others.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "once", "b"}));
    EXPECT_EQ(clicks, 2);

    b.onClick.removeAllListeners();
    ui::pressButton(runtime_, "Btn");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b.onClick.listenerCount(), 0);
}

class PauseMenu : public Behaviour {
public:
    int paused = 0;
    void pauseGame1() { ++paused; }
};

TEST_F(ButtonTest, BindingsCallTheirComponentsOperationWhileItLives) {
    auto& menu = scene().create("controller").addComponent<PauseMenu>();
    int clicks = 0;
    ui::Button& b = button(canvas(), "PauseBtn", clicks);
    b.onClick.addBinding(menu, &PauseMenu::pauseGame1);
    // The counting listener goes here, before the first press, so clicks stays 0 to the end.
    b.onClick.removeAllListeners();  // bindings stay
    ui::pressButton(runtime_, "PauseBtn");
    EXPECT_EQ(menu.paused, 1);

    destroy(menu.gameObject());
    frames(1);
    ui::pressButton(runtime_, "PauseBtn");  // the target has gone: skipped
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressButtonNeedsAnActiveObjectOnACanvas) {
    scene().create("NotUi");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ui::pressButton(runtime_, "Missing"));
    EXPECT_FALSE(ui::pressButton(runtime_, "NotUi"));
    testing::internal::GetCapturedStderr();
    // A refused press does not run a frame.
    EXPECT_EQ(runtime_.time().frameCount(), 0);
}

TEST_F(ButtonTest, ClickMayChangeTheInterface) {
    // The win popup's button hides the popup and shows a button at the same place; the same
    // click does not reach the new one.
    GameObject& root = canvas();
    int menuClicks = 0;
    ui::Button& menu = button(root, "MenuBtn", menuClicks);
    menu.gameObject().setActive(false);
    int nextClicks = 0;
    ui::Button& next = button(root, "NextBtn", nextClicks);
    // The swap happens while the click is being handled. Both buttons have the default place, so
    // looking up the target again afterwards would count the menu button too.
    next.onClick.addListener([&] {
        next.gameObject().setActive(false);
        menu.gameObject().setActive(true);
    });
    ui::pressButton(runtime_, "NextBtn");
    EXPECT_EQ(nextClicks, 1);
    EXPECT_EQ(menuClicks, 0);
    ui::pressButton(runtime_, "MenuBtn");
    EXPECT_EQ(menuClicks, 1);
}

TEST_F(ButtonTest, APressTakenAwayDoesNotClick) {
    GameObject& root = canvas();
    int clicks = 0;
    button(root, "level3Btn", clicks);
    const int f = nextFrame();
    script().at(f).mouseDown(0, {640, 360});
    frames(2);
    // Takes the press from the button while the mouse is still down, so the release that follows
    // finds nothing to click.
    runtime_.system<ui::UiSystem>().takePress(kMouseFingerId);  // a page drag took it
    runtime_.system<ui::UiSystem>().takePress(7);               // a press it never had
    script().at(nextFrame()).mouseUp(0);
    frames(1);
    EXPECT_EQ(clicks, 0);
    ui::tap(runtime_, {640, 360});
    EXPECT_EQ(clicks, 1);
}

// Builds a fire control with an event trigger and no button. Its listeners write to notes, so a
// test can compare both the number and the order of the reports.
class EventTriggerTest : public UiTest {
protected:
    EventTriggerTest() {
        GameObject& fire = element(canvas(), "FireBtn");
        fire.addComponent<ui::Image>();
        auto& trigger = fire.addComponent<ui::EventTrigger>();
        trigger.onPointerDown.addListener([this] { notes.push_back("down"); });
        trigger.onPointerUp.addListener([this] { notes.push_back("up"); });
    }
};

TEST_F(EventTriggerTest, PressAndReleaseAreReported) {
    const int f = nextFrame();
    script().at(f).touchBegin(0, {640, 360});
    // Unlike a button, which gives no click when the pointer has slid off, the trigger keeps the
    // press until the finger lifts.
    script().at(f + 1).touchMove(0, {100, 100});
    frames(3);
    EXPECT_EQ(notes, (std::vector<std::string>{"down"}));  // held, even off the control
    script().at(f + 3).touchEnd(0);
    frames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EventTriggerTest, HeldControlStillHearsTheReleaseWhenHidden) {
    const int f = nextFrame();
    script().at(f).mouseDown(0, {640, 360});
    frames(1);
    GameObject& fire = *runtime_.find("FireBtn");
    // The press stays with the control it began on, so the release is reported although the object
    // is inactive by then.
    fire.setActive(false);  // the controls hide while the button is held
    script().at(f + 1).mouseUp(0);
    frames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"down", "up"}));  // the gun stops firing
}

TEST_F(EventTriggerTest, GroupThatIsNotInteractableBlocksIt) {
    // The group sits on the canvas, above the control, and holds back the release as well as the
    // press.
    runtime_.find("Canvas")->addComponent<ui::CanvasGroup>().interactable = false;
    ui::tap(runtime_, {640, 360});
    EXPECT_TRUE(notes.empty());
}

TEST_F(EventTriggerTest, CanceledTouchEndsThePress) {
    const int f = nextFrame();
    script().at(f).touchBegin(4, {640, 360});
    // A canceled touch counts as a release here, so a press that was reported also gets its end.
    script().at(f + 1).touchCancel(4);
    frames(2);
    EXPECT_EQ(notes, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace tw::test
