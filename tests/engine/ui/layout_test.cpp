#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_layout.h"
#include "ui_fixture.h"

namespace tw::test {
namespace {

class LayoutTest : public UiTest {};

void expectRect(const ui::Rect& got, const ui::Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(LayoutTest, RectanglesFollowAnchorsAndScaleWithTheScreen) {
    GameObject& root = canvas();
    // 200 x 100 in the middle.
    GameObject& middle = element(root, "middle", {0, 0}, {200, 100});
    // Pinned 10 right and 20 up from the bottom-left corner.
    GameObject& corner = element(root, "corner", {10, 20}, {50, 50});
    auto& c = *corner.getComponent<ui::RectTransform>();
    c.anchorMin = c.anchorMax = c.pivot = {0, 0};
    // Stretched over the screen with a margin of 10 all round.
    GameObject& fill = element(root, "fill", {0, 0}, {-20, -20});
    auto& f = *fill.getComponent<ui::RectTransform>();
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 1};
    // Hung from the top-right corner by its own top-right corner.
    GameObject& topRight = element(root, "topRight", {-5, -5}, {80, 40});
    auto& t = *topRight.getComponent<ui::RectTransform>();
    t.anchorMin = t.anchorMax = t.pivot = {1, 1};

    struct Case {
        int width, height;
        float k;  // screen pixels per reference pixel: the shorter side decides
    };
    const std::vector<Case> screens = {{1280, 720, 1.0f},
                                       {1920, 1080, 1.5f},
                                       {640, 360, 0.5f},
                                       {1560, 720, 1.0f},   // a wider phone: more at the sides
                                       {1024, 768, 0.8f}};  // a tablet: more above and below
    for (const Case& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        screen::setSize(s.width, s.height);
        const float w = static_cast<float>(s.width);
        const float h = static_cast<float>(s.height);
        const float k = s.k;
        expectRect(*ui::screenRect(middle), {w / 2 - 100 * k, h / 2 - 50 * k, 200 * k, 100 * k});
        expectRect(*ui::screenRect(corner), {10 * k, 20 * k, 50 * k, 50 * k});
        expectRect(*ui::screenRect(fill), {10 * k, 10 * k, w - 20 * k, h - 20 * k});
        expectRect(*ui::screenRect(topRight), {w - 85 * k, h - 45 * k, 80 * k, 40 * k});
    }
}

// The reference size is matched on the screen's side that is shorter for its shape, so the
// whole 1280 x 720 rectangle is always on screen and the other side shows more.
TEST_F(LayoutTest, TheReferenceSizeIsMatchedOnTheShorterSide) {
    const ui::Canvas& c = *canvas().getComponent<ui::Canvas>();
    struct Case {
        int width, height;
        float k;
        Vec2 size;  // of the canvas, in reference pixels
    };
    const Case cases[] = {
        {1280, 720, 1.0f, {1280, 720}},         // the reference itself
        {2400, 1080, 1.5f, {1600, 720}},        // a phone, 20:9: the height matches
        {2532, 1170, 1.625f, {1558.15f, 720}},  // 19.5:9
        {1024, 768, 0.8f, {1280, 960}},         // a tablet, 4:3: the width matches
        {2732, 2048, 2.134375f, {1280, 959.53f}},
        {960, 540, 0.75f, {1280, 720}},  // a smaller window of the same shape
    };
    for (const Case& s : cases) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        screen::setSize(s.width, s.height);
        EXPECT_NEAR(c.scaleFactor(), s.k, 1e-5f);
        EXPECT_NEAR(c.size().x, s.size.x, 0.01f);
        EXPECT_NEAR(c.size().y, s.size.y, 0.01f);
        EXPECT_GE(c.size().x, 1280.0f - 1e-3f);
        EXPECT_GE(c.size().y, 720.0f - 1e-3f);
    }
}

// Anchored to the nearest edges, elements laid out in the reference rectangle keep their
// corners, edges and middle on every shape, and none leaves the screen.
TEST_F(LayoutTest, ElementsAnchoredToTheirNearestEdgesStayOnEveryShape) {
    GameObject& root = canvas();
    struct Placed {
        const char* name;
        Vec2 at;  // from the reference rectangle's centre
        Vec2 anchor;
    };
    const Placed placed[] = {
        {"bottomLeft", {-480, -220}, {0, 0}}, {"bottomRight", {480, -220}, {1, 0}},
        {"topLeft", {-540, 160}, {0, 1}},     {"topRight", {590, 310}, {1, 1}},
        {"topMiddle", {0, 310}, {0.5f, 1}},   {"middle", {100, -50}, {0.5f, 0.5f}},
        {"left", {-500, 0}, {0, 0.5f}},
    };
    const Vec2 size{80, 80};
    for (const Placed& p : placed) {
        auto& rect = *element(root, p.name, p.at, size).getComponent<ui::RectTransform>();
        rect.anchorToNearestEdges({1280, 720});
        EXPECT_EQ(rect.anchorMin, p.anchor) << p.name;
        EXPECT_EQ(rect.anchorMax, p.anchor) << p.name;
    }
    // Where each is in the reference rectangle, unmoved.
    screen::setSize(1280, 720);
    for (const Placed& p : placed) {
        const ui::Rect r = *ui::screenRect(*runtime_.find(p.name));
        EXPECT_NEAR(r.center().x, 640 + p.at.x, 1e-3f) << p.name;
        EXPECT_NEAR(r.center().y, 360 + p.at.y, 1e-3f) << p.name;
    }
    for (const Vec2 screenSize : {Vec2(2400, 1080), Vec2(1024, 768), Vec2(2732, 2048)}) {
        screen::setSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
        const float k = root.getComponent<ui::Canvas>()->scaleFactor();
        for (const Placed& p : placed) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(screenSize.x) + "x" +
                         std::to_string(screenSize.y));
            const ui::Rect r = *ui::screenRect(*runtime_.find(p.name));
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.width, screenSize.x + 1e-3f);
            EXPECT_LE(r.y + r.height, screenSize.y + 1e-3f);
            // The distance to its own edge, in reference pixels, is what it was.
            const Vec2 fromLow = r.center() / k;
            const Vec2 fromHigh = (screenSize - r.center()) / k;
            const Vec2 reference = Vec2(640, 360) + p.at;
            for (int axis = 0; axis < 2; ++axis) {
                if (p.anchor[axis] == 0.0f) {
                    EXPECT_NEAR(fromLow[axis], reference[axis], 1e-2f);
                } else if (p.anchor[axis] == 1.0f) {
                    EXPECT_NEAR(fromHigh[axis], Vec2(1280, 720)[axis] - reference[axis], 1e-2f);
                } else {
                    EXPECT_NEAR(r.center()[axis] - screenSize[axis] / 2, p.at[axis] * k, 1e-2f);
                }
            }
        }
    }
}

TEST_F(LayoutTest, ScaleAndPositionCarryDownTheHierarchy) {
    GameObject& root = canvas();
    GameObject& panel = element(root, "panel", {100, 0}, {400, 200});
    panel.transform().setLocalScale({2, 2, 1});  // about its pivot, the middle
    GameObject& child = element(panel, "child", {50, 0}, {20, 20});
    GameObjectDef plain;
    plain.name = "plain";
    plain.parent = &panel;
    GameObject& noRect = scene().create(plain);

    expectRect(*ui::screenRect(panel), {740 - 400, 360 - 200, 800, 400});
    // 50 right of the panel's middle becomes 100 once the panel is doubled.
    expectRect(*ui::screenRect(child), {740 + 100 - 20, 360 - 20, 40, 40});
    // An object without a rectangle covers its parent.
    expectRect(*ui::screenRect(noRect), *ui::screenRect(panel));

    // Tweens move elements through the local position.
    child.transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(child.getComponent<ui::RectTransform>()->anchoredPosition(), Vec2(0, 0));
    expectRect(*ui::screenRect(child), {740 - 20, 360 - 20, 40, 40});
}

TEST_F(LayoutTest, ObjectsOffEveryCanvasHaveNoRectangle) {
    EXPECT_FALSE(ui::screenRect(scene().create("world")).has_value());
}

// The canvases drawn, in order, as the names of their root objects.
std::vector<std::string> drawnCanvases(Runtime& runtime) {
    std::vector<std::string> out;
    for (const ui::UiNode& node : ui::layoutUi(runtime)) {
        const std::string& name = node.canvas->gameObject().name();
        if (out.empty() || out.back() != name) out.push_back(name);
    }
    return out;
}

TEST_F(LayoutTest, TheCanvasesFollowEveryChangeOfTheHierarchy) {
    using Names = std::vector<std::string>;
    GameObject& a = canvas("a");
    GameObject& holder = scene().create("holder");
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"a"}));

    // A canvas added to an object, and a canvas moved under another one (nested, so drawn as
    // part of it), then out again and to the front of its siblings.
    GameObject& b = scene().create("b");
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"a"}));
    b.addComponent<ui::Canvas>();
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"a", "b"}));
    b.transform().setParent(&a.transform(), false);
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"a"}));
    GameObject& c = canvas("c");
    b.transform().setParent(&holder.transform(), false);
    c.transform().setParent(&holder.transform(), false);
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"a", "b", "c"}));
    c.transform().setSiblingIndex(0);
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"a", "c", "b"}));

    // A sort order is read at each layout; removed canvases and objects drop out at the end of
    // their frame.
    a.getComponent<ui::Canvas>()->sortOrder = 5;
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"c", "b", "a"}));
    destroy(*c.getComponent<ui::Canvas>());
    destroy(b);
    frames(1);
    EXPECT_EQ(drawnCanvases(runtime_), (Names{"a"}));
}

}  // namespace
}  // namespace tw::test
