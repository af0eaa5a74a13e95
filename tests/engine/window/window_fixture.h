// A runtime with the desktop front end open (a real SDL window and GL context; run under
// xvfb-run), helpers that build scenes of primitives and interface elements, step frames
// through the window's loop and read back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/desktop_front_end.h"

namespace tw::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int brightness() const { return (r + g + b) / 3; }
};

// What the window showed: pixels with y from the bottom, as the game's screen coordinates.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    // Points off the picture read its nearest edge.
    Rgb at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    Rgb at(Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // How many pixels in the rectangle differ clearly from its most common brightness: the
    // ink of letters on a plain background.
    int inkIn(int x0, int y0, int x1, int y1, int background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                n += std::abs(at(x, y).brightness() - background) > 60;
        }
        return n;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
        RuntimeDef def;
        def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-window-tests";
        runtime_ = std::make_unique<Runtime>(def);
        FrontEndDef front;
        front.window.vsync = false;
        front.sound = false;
        front.browser = false;
        front_ = DesktopFrontEnd::open(*runtime_, front);
        ASSERT_TRUE(front_) << "no window could be opened";
    }
    void TearDown() override {
        front_.reset();
        runtime_.reset();
        screen::setSize(1280, 720);
    }

    Scene& scene() { return runtime_->activeScene(); }

    // Runs frames through the window's loop: events, step, present. The last frame's pixels
    // are kept for shot().
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            front_->pumpEvents();
            runtime_->step(kFrame);
            if (i == n - 1) {
                last_ = {front_->window().width(), front_->window().height(), front_->pixels()};
                // For a look at what a test saw: TW_SHOT_DIR=/tmp/shots.
                if (const char* dir = std::getenv("TW_SHOT_DIR")) {
                    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
                    writePng(std::filesystem::path(dir) / (std::string(info->name()) + ".png"),
                             last_.width, last_.height, last_.rgba);
                }
            }
            front_->present();
        }
    }
    const Shot& shot() const { return last_; }

    Camera& camera(Vec3 position, Vec3 degrees) {
        GameObjectDef def;
        def.name = "camera";
        def.tag = "MainCamera";
        def.localPosition = position;
        def.localEulerAngles = degrees;
        return scene().create(def).addComponent<Camera>();
    }
    MeshRenderer& mesh(const std::string& name, std::shared_ptr<const Mesh> m, Vec3 position,
                       Color color, Vec3 scale = Vec3(1.0f)) {
        GameObjectDef def;
        def.name = name;
        def.localPosition = position;
        def.localScale = scale;
        Material material;
        material.color = color;
        return scene().create(def).addComponent<MeshRenderer>(std::move(m), material);
    }
    GameObject& canvas() {
        GameObject& g = scene().create("Canvas");
        g.addComponent<ui::Canvas>();
        return g;
    }
    // An element of `size` whose centre sits `position` from its parent's centre (reference
    // pixels of 1280 × 720).
    GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObjectDef def;
        def.name = name;
        def.parent = &parent;
        GameObject& g = scene().create(def);
        auto& rect = g.addComponent<ui::RectTransform>();
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
        return g;
    }

    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<DesktopFrontEnd> front_;
    Shot last_;
};

// Sum of the channels' differences.
inline int distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

inline bool isBlueish(Rgb c) {
    return c.b > c.r + 30 && c.b >= c.g;
}

}  // namespace tw::test
