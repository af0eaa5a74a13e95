/*
 * Drives simulated mouse and touch input through whole frames of a runtime and checks which
 * components on which objects hear of a press, and in which frame. Input is scripted ahead for
 * numbered frames, then the frames are run, and PointerLog components append what they hear to one
 * shared list of strings that is compared with the expected one. Scripting has to come before the
 * frames it names are run. Tables of cases run inside one runtime, so each case clears the list
 * and destroys its box before the next begins.
 */
#include "engine/pointer/pointer_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

// The camera looks along +z from 10 m before the origin: the screen's centre sees the origin.
const Vec2 kCentre{640, 360};
const Vec2 kCorner{20, 20};  // sees nothing near the origin

// Writes "<name>.<event>@<frame>" for each pointer event it receives.
class PointerLog : public Behaviour {
public:
    // Keeps a reference to the list, not a copy, so that several logs on several objects write
    // into one sequence and their order can be compared. The list must outlive the component.
    PointerLog(std::vector<std::string>& notes, std::string name)
        : log_(notes), name_(std::move(name)) {}
    void onPointerDown() override { note("down"); }
    void onPointerHeld() override {
        // The entry is written before the callback runs, so a callback that removes the object
        // still leaves this frame's "held" in the list.
        note("held");
        if (onHeld) onHeld(*this);
    }
    void onPointerUp() override { note("up"); }

    // Optional: an empty function is skipped. It lets a test act from inside the event itself,
    // while the press is being delivered.
    std::function<void(PointerLog&)> onHeld;

private:
    void note(const char* event) {
        log_.push_back(name_ + "." + event + "@" + std::to_string(time().frameCount()));
    }
    std::vector<std::string>& log_;
    std::string name_;
};

// Sets up a 1280 x 720 screen and a main camera 10 units before the origin, so pixel (640, 360)
// looks straight at a box placed at the origin. Both must stay as they are for the pixel positions
// written in the tests to hold.
class PointerTest : public RuntimeTest {
protected:
    PointerTest() {
        screen::setSize(1280, 720);
        // The returned system is not needed here; it is requested before any frame runs so that
        // the scripted presses find it in place.
        runtime_.system<PointerSystem>();
        GameObjectDef def;
        def.name = "camera";
        def.tag = "MainCamera";
        def.localPosition = {0, 0, -10};
        scene().create(def).addComponent<Camera>();
    }

    ScriptedInput& script() { return runtime_.system<InputSystem>().scripted(); }
    std::string at(const std::string& entry, int frame) {
        return entry + "@" + std::to_string(frame);
    }

    // A box collider of `scale` at `position` whose PointerLog notes under `name`.
    GameObject& box(const std::string& name, Vec3 position = {0, 0, 0}, Vec3 scale = {1, 1, 1}) {
        GameObjectDef def;
        def.name = name;
        def.localPosition = position;
        def.localScale = scale;
        GameObject& g = scene().create(def);
        g.addComponent<BoxCollider>();
        g.addComponent<PointerLog>(notes, name);
        return g;
    }
    // Presses at `position` in the next frame and releases `holdFrames` frames later.
    void click(Vec2 position, int holdFrames = 1) {
        // With the default of one frame, the press comes in f and the release in f + 1, and both
        // frames are run before returning. The box then notes "down" and "up" but no "held", since
        // the release takes the place of "held" in its frame. Holding for 2 frames gives "down",
        // "held", "up".
        const int f = nextFrame();
        script().at(f).mouseDown(0, position);
        script().at(f + holdFrames).mouseUp(0);
        frames(holdFrames + 1);
    }
};

// Runs the same press by mouse and by touch and expects the same eight entries. Within a frame the
// components are told in the order they were added, and the disabled one hears nothing.
TEST_F(PointerTest, PressHoldAndReleaseReachEveryEnabledComponentOnceInTheirFrames) {
    struct Case {
        const char* name;
        bool touch;
    };
    // The touch uses finger 3, so a press must not depend on the first finger's number being 0.
    for (const Case& c : {Case{"mouse", false}, Case{"touch", true}}) {
        SCOPED_TRACE(c.name);
        notes.clear();
        GameObject& b = box("box");
        b.addComponent<PointerLog>(notes, "second");
        b.addComponent<PointerLog>(notes, "disabled").setEnabled(false);
        const int f = nextFrame();
        if (c.touch) {
            script().at(f).touchBegin(3, kCentre);
            script().at(f + 1).touchMove(3, kCentre + Vec2{5, 5});
            script().at(f + 3).touchEnd(3);
        } else {
            script().at(f).mouseDown(0, kCentre);
            // Moves the pointer by 5 pixels only, which keeps it on the box. Nothing is scripted
            // for f + 2, yet "held" is expected there too: it comes once a frame, with or without
            // movement.
            script().at(f + 1).mouseMove(kCentre + Vec2{5, 5});
            script().at(f + 3).mouseUp(0);
        }
        frames(5);
        const std::vector<std::string> expected{at("box.down", f),     at("second.down", f),
                                                at("box.held", f + 1), at("second.held", f + 1),
                                                at("box.held", f + 2), at("second.held", f + 2),
                                                at("box.up", f + 3),   at("second.up", f + 3)};
        EXPECT_EQ(notes, expected);
        // The box is gone only after a frame has run. Without this the next case would have two
        // boxes at the same place.
        destroy(b);
        frames(1);
    }
}

// The object is fixed at the moment of the press. It still hears "held" and "up" with the pointer
// at the corner, and an object the pointer reaches later hears nothing.
TEST_F(PointerTest, ReleaseReachesThePressedObjectWhereverThePointerIs) {
    box("box");
    const int f = nextFrame();
    script().at(f).mouseDown(0, kCentre);
    script().at(f + 1).mouseMove(kCorner);
    script().at(f + 2).mouseUp(0);
    // Sliding onto the box after pressing elsewhere presses nothing.
    script().at(f + 3).mouseDown(0, kCorner);
    script().at(f + 4).mouseMove(kCentre);
    script().at(f + 5).mouseUp(0);
    // Runs f to f + 6, one frame past the last release, so that a late event would show up in the
    // list as well.
    frames(7);
    const std::vector<std::string> expected{at("box.down", f), at("box.held", f + 1),
                                            at("box.up", f + 2)};
    EXPECT_EQ(notes, expected);
}

// Three ways to end a touch must look the same to the object: one "up" as the last entry, and no
// pressed object left for the finger.
TEST_F(PointerTest, EveryWayAPressEndsReleasesTheObject) {
    struct Case {
        const char* name;
        std::function<void(int frame)> end;
    };
    // Two cases script the end for a given frame, while the third swaps the source at once and
    // ignores the frame. It stands last, so no later case has to press after the scripted source
    // was replaced.
    const Case cases[] = {
        {"lifted", [this](int f) { script().at(f).touchEnd(0); }},
        {"canceled by the system", [this](int f) { script().at(f).touchCancel(0); }},
        {"input source replaced",
         [this](int) { runtime_.system<InputSystem>().setSource(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        GameObject& b = box("box");
        script().at(nextFrame()).touchBegin(0, kCentre);
        // Gives "down" and "held". The two frames run after the end add "up" and then nothing,
        // which makes the three entries asserted below.
        frames(2);
        c.end(nextFrame());
        frames(2);
        // An assertion that stops the test, because the next check reads the last entry and needs
        // the list not to be empty.
        ASSERT_EQ(notes.size(), 3u);
        // Finding the text at position 0 means that the entry starts with it. The frame number
        // after the @ is left open.
        EXPECT_EQ(notes.back().rfind("box.up@", 0), 0u) << notes.back();
        EXPECT_EQ(runtime_.system<PointerSystem>().pressedObject(0), nullptr);
        destroy(b);
        frames(1);
    }
}

// Each case changes the box or the camera and then clicks once. A trigger collider takes presses
// like a solid one, whereas an inactive object, a disabled collider, the ignored layer and a
// missing main camera all let the press go by.
TEST_F(PointerTest, WhatAPressLandsOn) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> setUp;
        Vec2 position;
        bool reaches;
    };
    const Case cases[] = {
        {"over the box", [](GameObject&) {}, kCentre, true},
        {"on empty space", [](GameObject&) {}, kCorner, false},
        {"over a trigger", [](GameObject& b) { b.getComponent<Collider>()->setIsTrigger(true); },
         kCentre, true},
        {"over an inactive box", [](GameObject& b) { b.setActive(false); }, kCentre, false},
        {"over a disabled collider",
         [](GameObject& b) { b.getComponent<Collider>()->setEnabled(false); }, kCentre, false},
        {"over the Ignore Raycast layer",
         [](GameObject& b) { b.setLayer(Physics::kIgnoreRaycastLayer); }, kCentre, false},
        {"without a main camera",
         [this](GameObject&) { runtime_.find("camera")->setTag("Untagged"); }, kCentre, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        GameObject& b = box("box");
        c.setUp(b);
        click(c.position);
        EXPECT_EQ(notes.size(), c.reaches ? 2u : 0u);  // down and up
        destroy(b);
        // Undoes the case that takes the camera's tag away. The object is looked up by name, which
        // still works while the tag is "Untagged".
        runtime_.find("camera")->setTag("MainCamera");
        frames(1);
    }
}

// Both clicks are over the box, whose left edge is at about 509 and right edge at 771. Only x =
// 700 is also within the button's 680 to 720, so the button gets the first click and the box the
// second.
TEST_F(PointerTest, PressOverAnInterfaceButtonStaysWithTheInterface) {
    box("box", {0, 0, 0}, {4, 4, 1});  // covers about 509..771 x 229..491 on screen
    GameObject& canvas = scene().create("Canvas");
    canvas.addComponent<ui::Canvas>();
    GameObjectDef def;
    def.name = "PlayBtn";
    def.parent = &canvas;
    GameObject& g = scene().create(def);
    auto& rect = g.addComponent<ui::RectTransform>();
    rect.sizeDelta = {40, 40};
    rect.setAnchoredPosition({60, 0});  // covers 680..720 x 340..380, over the box
    g.addComponent<ui::Image>();
    int clicks = 0;
    g.addComponent<ui::Button>().onClick.addListener([&clicks] { ++clicks; });

    click({700, 360});
    EXPECT_EQ(clicks, 1);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(notes.empty()) << notes.front();

    click({580, 360});  // beside the button the box takes it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(notes.size(), 2u);
}

// The object removes itself from within its first "held" in f + 1. Neither the frames that follow
// nor the release in f + 4 may reach it, and the system must have let go of it.
TEST_F(PointerTest, ObjectThatGoesWhilePressedHearsNothingMore) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> remove;
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& g) { destroy(g); }},
        {"deactivated", [](GameObject& g) { g.setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        GameObject& b = box("box");
        // Lets the test ask afterwards whether the object still exists, which a plain reference
        // could not tell.
        const Ref<GameObject> keep{b};
        // The callback holds the case by reference, which is fine because the table outlives the
        // frames run below.
        b.getComponent<PointerLog>()->onHeld = [&c](PointerLog& self) {
            c.remove(self.gameObject());
        };
        const int f = nextFrame();
        script().at(f).mouseDown(0, kCentre);
        script().at(f + 4).mouseUp(0);
        frames(6);
        const std::vector<std::string> expected{at("box.down", f), at("box.held", f + 1)};
        EXPECT_EQ(notes, expected);
        EXPECT_EQ(runtime_.system<PointerSystem>().pressedObject(kMouseFingerId), nullptr);
        // Only the deactivated object is left at this point. The destroyed one gives null here and
        // must not be destroyed again.
        if (GameObject* left = keep.get()) destroy(*left);
        frames(1);
    }
}

TEST_F(PointerTest, EachFingerFollowsItsOwnPress) {
    box("left", {-3, 0, 0});
    box("right", {3, 0, 0});
    // Aims at the middle of each box's front face, half a unit nearer than its centre. At that
    // depth a unit covers about 66 pixels, so the two points are near x = 443 and x = 837, and
    // neither box covers the other's point.
    const Vec2 left = Camera::main()->worldToScreenPoint({-3, 0, -0.5f});
    const Vec2 right = Camera::main()->worldToScreenPoint({3, 0, -0.5f});
    const int f = nextFrame();
    script().at(f).touchBegin(0, left);
    script().at(f + 1).touchBegin(1, right);
    script().at(f + 2).touchEnd(0);
    script().at(f + 3).touchEnd(1);
    frames(4);
    // Presses go in the order the fingers went down.
    const std::vector<std::string> expected{at("left.down", f),      at("left.held", f + 1),
                                            at("right.down", f + 1), at("left.up", f + 2),
                                            at("right.held", f + 2), at("right.up", f + 3)};
    EXPECT_EQ(notes, expected);
}

// A time scale of 0 stops game time but not the frames, and presses go by frames. The click is
// held for 2 frames so that "held" is covered too.
TEST_F(PointerTest, ObjectsAnswerWhileTimeIsStopped) {
    box("box");
    runtime_.time().setTimeScale(0.0f);
    click(kCentre, 2);
    EXPECT_EQ(notes.size(), 3u);  // down, held, up
}

}  // namespace
}  // namespace tw::test
