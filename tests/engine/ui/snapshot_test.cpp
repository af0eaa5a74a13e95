/*
 * Builds canvases in code, takes ui::snapshot of the runtime and compares the returned elements
 * with what should be on screen. Elements come back in drawing order, so one list of names proves
 * both the order and that hidden objects are left out. No frame is stepped: a snapshot shows the
 * hierarchy, the screen and the canvases as they stand when it is taken, so after a change a new
 * one is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text_mesh.h"
#include "ui_fixture.h"

namespace tw::test {
namespace {

class SnapshotTest : public UiTest {};

std::vector<std::string> names(const ui::UiSnapshot& s) {
    std::vector<std::string> out;
    for (const auto& e : s.elements)
        out.push_back(e.name);
    return out;
}

TEST_F(SnapshotTest, ListsWhatIsDrawnBackToFront) {
    // Made first but sorted at 10, so its popup must come after the elements of Controls; order of
    // creation would fail here.
    GameObject& popups = canvas("Popups", 10);
    GameObject& controls = canvas("Controls", 0);
    element(popups, "pausePopup").addComponent<ui::Image>();
    element(controls, "map").addComponent<ui::Image>();
    GameObject& label = element(controls, "count", {0, 0}, {300, 50});
    auto& text = label.addComponent<ui::Text>();
    text.text = "0:49";
    text.fontSize = 30;
    text.alignment = ui::TextAnchor::MiddleCenter;
    element(controls, "hidden").addComponent<ui::Image>().setEnabled(false);
    GameObject& off = element(controls, "off");
    off.addComponent<ui::Image>();
    off.setActive(false);
    scene().create("timer").addComponent<ui::TextMesh>().text = "0:50";  // in the world

    ui::UiSnapshot s = ui::snapshot(runtime_);
    EXPECT_EQ(names(s), (std::vector<std::string>{"map", "count", "pausePopup"}));
    const ui::UiElement* count = s.find("count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->kind, ui::UiElement::Kind::Text);
    EXPECT_EQ(count->text, "0:49");
    EXPECT_EQ(count->fontSize, 30);
    EXPECT_EQ(count->alignment, ui::TextAnchor::MiddleCenter);
    // Centred on 1280 × 720: 640 - 300 / 2 = 490 and 360 - 50 / 2 = 335.
    EXPECT_EQ(count->screenRect, (ui::Rect{490, 335, 300, 50}));

    screen::setSize(2560, 1440);
    const ui::UiSnapshot large = ui::snapshot(runtime_);
    // The canvas scales with the height: 1440 / 720 = 2.
    EXPECT_EQ(large.find("count")->pixelScale, 2.0f);

    controls.getComponent<ui::Canvas>()->setEnabled(false);
    EXPECT_EQ(names(ui::snapshot(runtime_)), (std::vector<std::string>{"pausePopup"}));
}

TEST_F(SnapshotTest, OpacityCombinesColourFadeAndGroups) {
    GameObject& root = canvas();
    GameObject& panel = element(root, "panel");
    panel.addComponent<ui::CanvasGroup>().alpha = 0.5f;
    GameObject& inner = element(panel, "inner");
    inner.addComponent<ui::CanvasGroup>().alpha = 0.5f;
    auto& image = inner.addComponent<ui::Image>();
    image.color = {0, 0, 0, 0.8f};
    // A duration of 0 sets the fade at once, so the snapshot sees it without a frame.
    image.crossFadeAlpha(0.5f, 0.0f, false);
    auto bar = std::make_shared<ui::Sprite>(ui::Sprite{"bar", 4, 2, nullptr});
    image.sprite = bar;
    image.setFillAmount(0.35f);

    const ui::UiSnapshot s = ui::snapshot(runtime_);
    const ui::UiElement* e = s.find("inner");
    ASSERT_NE(e, nullptr);
    // Colour 0.8, fade 0.5 and the nested groups' 0.5 × 0.5 multiply to 0.1, while color keeps its
    // own alpha of 0.8.
    EXPECT_FLOAT_EQ(e->opacity, 0.8f * 0.5f * 0.25f);
    EXPECT_EQ(e->color, (Color{0, 0, 0, 0.8f}));
    EXPECT_EQ(e->sprite, bar);
    EXPECT_FLOAT_EQ(e->fillAmount, 0.35f);
}

}  // namespace
}  // namespace tw::test
