// The window draws a small scene of primitives, the sea and the interface; the checks read
// pixels that prove each thing is drawn where it belongs.
#include <stb_image.h>

#include "engine/render/graphics_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/sea_waves.h"
#include "engine/ui/sprite.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

class SceneDrawingTest : public WindowTest {
protected:
    void buildScene() {
        cam_ = &camera({0.0f, 5.0f, -20.0f}, {10.0f, 0.0f, 0.0f});
        MeshRenderer& sea =
            mesh("sea", Mesh::grid({.cellsX = 100, .cellsZ = 100, .cellSize = 4.0f}), Vec3(0.0f),
                 Color{0.1f, 0.45f, 0.75f, 1.0f});
        sea.material()->waves = std::make_shared<SeaWaves>();
        mesh("redBox", Mesh::box(Vec3(2.0f)), {-4.0f, 1.5f, 0.0f}, Color{0.9f, 0.15f, 0.1f, 1.0f});
        mesh("greenBall", Mesh::sphere(1.2f), {4.0f, 1.5f, 0.0f}, Color{0.2f, 0.8f, 0.25f, 1.0f});
        GameObject& c = canvas();
        GameObject& panel = element(c, "Panel", {0.0f, 200.0f}, {640.0f, 160.0f});
        panel.addComponent<ui::Image>().color = Color{0.98f, 0.92f, 0.55f, 1.0f};
        GameObject& label = element(panel, "Label", {0.0f, 0.0f}, {600.0f, 140.0f});
        auto& text = label.addComponent<ui::Text>();
        text.text = "Hello, sailor!";
        text.fontSize = 56;
        text.alignment = ui::TextAnchor::MiddleCenter;
        text.color = Color{0.1f, 0.15f, 0.4f, 1.0f};
        GameObject& bar = element(c, "HeatBar", {0.0f, -300.0f}, {400.0f, 40.0f});
        auto& fill = bar.addComponent<ui::Image>();
        fill.color = Color{1.0f, 0.5f, 0.0f, 1.0f};
        fill.setFillAmount(0.25f);
    }
    Camera* cam_ = nullptr;
};

TEST_F(SceneDrawingTest, SkySeaPrimitivesPanelTextAndFill) {
    buildScene();
    frames(3);
    const Shot& s = shot();
    ASSERT_EQ(s.width, 1280);
    ASSERT_EQ(s.height, 720);

    const Rgb sky = s.at(640, 715);
    EXPECT_TRUE(isBlueish(sky) && sky.brightness() > 120) << "sky at the top";
    const Rgb sea = s.at(1200, 40);
    EXPECT_TRUE(isBlueish(sea)) << "sea below the horizon: " << sea.r << "," << sea.g << ","
                                << sea.b;
    EXPECT_LT(sea.brightness(), sky.brightness()) << "the sea is darker than the sky";

    const Rgb box = s.at(Vec2(cam_->worldToScreenPoint({-4.0f, 1.5f, -1.0f})));
    EXPECT_GT(box.r, box.g + 60) << "the red box where the camera sees it";
    const Rgb ball = s.at(Vec2(cam_->worldToScreenPoint({4.0f, 1.5f, -1.0f})));
    EXPECT_GT(ball.g, ball.r + 40) << "the green ball";

    // The panel's own colour (the interface is not lit), at its laid-out place, away from
    // the letters in its middle.
    const Rgb panel = s.at(640 - 300, 360 + 200 + 60);
    EXPECT_NEAR(panel.r, 250, 3);
    EXPECT_NEAR(panel.g, 235, 3);
    EXPECT_NEAR(panel.b, 140, 3);
    EXPECT_GT(s.inkIn(640 - 250, 360 + 170, 640 + 250, 360 + 230, panel.brightness()), 1500)
        << "letters in the middle of the panel";

    // A quarter of the bar is filled from the left.
    const Rgb filled = s.at(640 - 200 + 50, 60);
    const Rgb empty = s.at(640 - 200 + 300, 60);
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(filled.b, 60);
    EXPECT_FALSE(empty.r > 200 && empty.b < 60) << "the rest of the bar is not filled";

    EXPECT_LT(front_->lastFrame().drawCalls, 15);
}

TEST_F(SceneDrawingTest, TheCalmSeaIsAFlatPlaneBelowTheHorizon) {
    Camera& cam = camera({0.0f, 30.0f, 0.0f}, {80.0f, 0.0f, 0.0f});
    mesh("flatSea", Mesh::plane(1200.0f, 4), Vec3(0.0f), Color{0.1f, 0.3f, 0.55f, 1.0f});
    frames(1);
    const Rgb sea = shot().at(Vec2(cam.worldToScreenPoint({0.0f, 0.0f, 5.0f})));
    EXPECT_NEAR(sea.r, 26 * 1.3, 15) << "the plane's own colour, lit from above";
    EXPECT_GT(sea.b, 120);
}

TEST_F(SceneDrawingTest, ManyObjectsOfOnePrimitiveDrawInOneCall) {
    camera({0.0f, 30.0f, -40.0f}, {35.0f, 0.0f, 0.0f});
    for (int i = 0; i < 300; ++i) {
        mesh("crate", Mesh::box(),
             {static_cast<float>(i % 20) * 2.0f - 20.0f, 0.5f, static_cast<float>(i / 20) * 2.0f},
             Color{0.8f, 0.6f, 0.3f, 1.0f});
    }
    frames(2);
    const gl::FrameStats& stats = front_->lastFrame();
    EXPECT_EQ(stats.instances, 300);
    // One call for the crates in the shadow map, one in the view, the sky.
    EXPECT_LE(stats.drawCalls, 3);
}

TEST_F(SceneDrawingTest, TheWaveShaderMovesTheSeaExactlyAsSeaWaveHeight) {
    // Waves that only run along x, seen from above at a slant without perspective: the sea's
    // far edge against the sky is the wave function itself.
    Camera& side = camera({0.0f, 9.76f, -28.2f}, {20.0f, 0.0f, 0.0f});  // looks at the origin
    side.orthographic = true;
    side.orthographicSize = 6.0f;
    auto waves = std::make_shared<SeaWaves>();
    waves->baseHeightMeters = -0.5f;
    waves->waves = {{{{1.0f, 0.0f}, 1.0f, 12.0f, 2.5f},
                     {{1.0f, 0.0f}, 0.4f, 5.0f, -1.5f},
                     {{1.0f, 0.0f}, 0.0f, 3.0f, 1.0f}}};
    const float farEdge = 5.0f;
    MeshRenderer& sea =
        mesh("sea", Mesh::grid({.cellsX = 400, .cellsZ = 20, .cellSize = 0.1f}),
             Vec3(0.0f, -0.5f, 0.0f), Color{0.9f, 0.5f, 0.1f, 1.0f},  // against the sky
             Vec3(1.0f, 1.0f, farEdge));
    sea.material()->waves = waves;
    frames(10);
    const float t = runtime_->time().time();
    const Shot& s = shot();
    const Rgb sky = s.at(640, 715);  // beyond the sea's far side, looking down
    int checked = 0;
    for (int x = 100; x < 1200; x += 50) {
        const float worldX = side.screenToWorldPoint({static_cast<float>(x), 360.0f, 30.0f}).x;
        const float h = seaWaveHeight(*waves, worldX, farEdge, t);
        const int y = static_cast<int>(side.worldToScreenPoint({worldX, h, farEdge}).y);
        const Rgb below = s.at(x, y - 4);
        const Rgb above = s.at(x, y + 4);
        EXPECT_LT(distance(above, sky), 20) << "sky above the wave at x " << x << ", row " << y;
        EXPECT_GT(distance(below, sky), 150) << "water below it";
        ++checked;
    }
    EXPECT_EQ(checked, 22);
}

// A plain sea (low graphics) has no glint and no bright rim: the water just below the
// horizon, where the rim shows most, is darker than on high, and the toys look the same.
TEST_F(SceneDrawingTest, APlainSeaDrawsWithoutItsGlintAndRim) {
    buildScene();
    const auto seaBrightness = [&] {
        const Shot& s = shot();
        long sum = 0;
        int n = 0;
        for (int y = 400; y < 470; y += 5)
            for (int x = 40; x < 1240; x += 40, ++n)
                sum += s.at(x, y).brightness();
        return static_cast<float>(sum) / static_cast<float>(n);
    };
    frames(3);
    const float high = seaBrightness();
    const int boxRed = shot().at(Vec2(cam_->worldToScreenPoint({-4.0f, 1.5f, -1.0f}))).r;
    runtime_->system<RenderSystem>().setGraphics(graphicsSettings(GraphicsQuality::Low));
    frames(3);
    const float low = seaBrightness();
    EXPECT_LT(low + 12.0f, high) << "low " << low << ", high " << high;
    EXPECT_NEAR(shot().at(Vec2(cam_->worldToScreenPoint({-4.0f, 1.5f, -1.0f}))).r, boxRed, 25)
        << "the red box looks the same";
}

// Pictures keep the shape their pixels give them: two tiles of a strip laid edge to edge (as
// the menus' scrolling waves are on a screen wider than a tile) meet without a notch, while
// a plain panel keeps its rounded corners.
TEST_F(SceneDrawingTest, TilesOfAPictureMeetWithoutANotch) {
    camera({0.0f, 5.0f, -20.0f}, {10.0f, 0.0f, 0.0f});
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    for (int i = 0; i < 16; ++i)
        pixels->insert(pixels->end(), {20, 200, 60, 255});  // opaque green, 4 x 4
    const auto tile = std::make_shared<ui::Sprite>(ui::Sprite{"tile", 4, 4, pixels});
    GameObject& c = canvas();
    for (const float x : {-150.0f, 150.0f})
        element(c, "tile", {x, 0.0f}, {300.0f, 200.0f}).addComponent<ui::Image>().sprite = tile;
    element(c, "plain", {0.0f, -250.0f}, {300.0f, 100.0f}).addComponent<ui::Image>().color =
        Color{0.9f, 0.9f, 0.2f, 1.0f};
    frames(1);
    const Shot& s = shot();
    // The tiles span x 340..940 and y 260..460: their top corners at the join are green.
    for (const Vec2 p : {Vec2(639, 459), Vec2(640, 459), Vec2(341, 459), Vec2(938, 261)}) {
        const Rgb g = s.at(p);
        EXPECT_TRUE(g.g > 150 && g.r < 80) << "green at " << p.x << "," << p.y;
    }
    const Rgb corner = s.at(490, 159);  // the plain panel's top-left corner, spans 490..790
    EXPECT_FALSE(corner.r > 200 && corner.g > 200 && corner.b < 90) << "rounded off";
}

TEST_F(SceneDrawingTest, ScreenshotIsAPngOfTheWindow) {
    buildScene();
    frames(1);
    const auto file = std::filesystem::temp_directory_path() / "tidewatch-window-shot.png";
    std::filesystem::remove(file);
    front_->pumpEvents();
    runtime_->step(kFrame);
    ASSERT_TRUE(front_->saveScreenshot(file));
    front_->present();
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The panel's colour at its place, so the file holds the frame and not an empty buffer.
    const unsigned char* p =
        data + (static_cast<std::size_t>(720 - 1 - (360 + 260)) * 1280 + 340) * 4;
    EXPECT_NEAR(p[0], 250, 3);
    stbi_image_free(data);
}

}  // namespace
}  // namespace tw::test
