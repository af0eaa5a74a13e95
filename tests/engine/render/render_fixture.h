// The shared runtime fixture for the drawing tests, with a recording renderer installed and
// the screen at its default size, plus a helper that makes cameras.
#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

class RenderTest : public RuntimeTest {
protected:
    RenderTest() {
        screen::setSize(1280, 720);
        auto owned = std::make_unique<RecordingRenderer>();
        recorder_ = owned.get();
        runtime_.system<RenderSystem>().setRenderer(std::move(owned));
    }
    ~RenderTest() override { screen::setSize(1280, 720); }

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

    RecordingRenderer* recorder_ = nullptr;
};

}  // namespace tw::test
