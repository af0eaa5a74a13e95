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
        float k;  // screen pixels per reference pixel: the height decides
    };
    const std::vector<Case> screens = {{1280, 720, 1.0f},
                                       {1920, 1080, 1.5f},
                                       {640, 360, 0.5f},
                                       {1560, 720, 1.0f}};  // a wider phone: more at the sides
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

TEST_F(LayoutTest, CanvasCanMatchTheWidthInstead) {
    GameObject& root = canvas();
    root.getComponent<ui::Canvas>()->matchWidthOrHeight = 0.0f;
    screen::setSize(1600, 720);
    EXPECT_FLOAT_EQ(root.getComponent<ui::Canvas>()->scaleFactor(), 1.25f);
    root.getComponent<ui::Canvas>()->matchWidthOrHeight = 0.5f;  // halfway, logarithmically
    EXPECT_NEAR(root.getComponent<ui::Canvas>()->scaleFactor(), std::sqrt(1.25f), 1e-6f);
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
