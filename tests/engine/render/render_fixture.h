// A runtime for the drawing tests with a recording renderer installed and the screen at its
// default size, plus helpers that make cameras and compare vectors.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"

namespace tw::test {

inline constexpr float kFrame = 0.02f;

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : runtime_(makeDef()) {
        screen::setSize(1280, 720);
        auto owned = std::make_unique<RecordingRenderer>();
        recorder_ = owned.get();
        runtime_.system<RenderSystem>().setRenderer(std::move(owned));
    }
    ~RenderTest() override { screen::setSize(1280, 720); }

    static RuntimeDef makeDef() {
        RuntimeDef def;
        def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-render-tests";
        return def;
    }

    Scene& scene() { return runtime_.activeScene(); }
    void frames(int n) { runtime_.run(n, kFrame); }
    const RecordingRenderer& recorded() const { return *recorder_; }

    // A camera on a new object at `position` turned by Euler angles `degrees`.
    Camera& addCamera(Vec3 position = Vec3{0.0f}, Vec3 degrees = Vec3{0.0f},
                      const char* tag = "MainCamera") {
        GameObjectDef def;
        def.name = "camera";
        def.tag = tag;
        def.localPosition = position;
        def.localEulerAngles = degrees;
        return scene().create(def).addComponent<Camera>();
    }

    Runtime runtime_;
    RecordingRenderer* recorder_ = nullptr;
};

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tw::test
