// An instanced mesh batch in a real window: every instance where its matrix puts it, in its
// own tint (clear and half-clear ones too), and a batch of many costs the frame no more draw
// calls than a batch of three.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/instanced_mesh_batch.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

using InstancedDrawingTest = WindowTest;

TEST_F(InstancedDrawingTest, EachInstanceIsDrawnAtItsMatrixInItsColourInOneCall) {
    Camera& cam = camera({0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    Material white;
    auto& batch = scene().create("boxes").addComponent<InstancedMeshBatch>(Mesh::box(), white);
    batch.setInstanceCount(3);
    const Vec3 places[] = {{-3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 0.0f}};
    const Color tints[] = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.2f, 1.0f}, kColorWhite};
    for (int i = 0; i < 3; ++i) {
        batch.matrices()[static_cast<std::size_t>(i)] =
            glm::scale(glm::translate(Mat4{1.0f}, places[i]), Vec3{1.5f});
        batch.setColor(i, tints[i]);
    }
    frames(2);
    const auto seen = [&](int i) {
        return shot().at(Vec2(cam.worldToScreenPoint(places[i] - Vec3{0.0f, 0.0f, 0.75f})));
    };
    EXPECT_GT(seen(0).r, seen(0).g + 60) << "the red one on the left";
    EXPECT_GT(seen(1).g, seen(1).r + 40) << "the green one in the middle";
    EXPECT_GT(std::min({seen(2).r, seen(2).g, seen(2).b}), 150) << "the white one, raised";
    // Between them, the sky.
    EXPECT_TRUE(isBlueish(shot().at(Vec2(cam.worldToScreenPoint({-1.5f, 0.0f, 0.0f})))));
    const int callsForThree = front_->lastFrame().drawCalls;

    // A clear tint hides its instance; a half-clear one lets the sky through.
    batch.setColor(0, {0.9f, 0.1f, 0.1f, 0.0f});
    batch.setColor(1, {0.1f, 0.8f, 0.2f, 0.5f});
    frames(1);
    EXPECT_TRUE(isBlueish(seen(0))) << "the clear one is gone";
    EXPECT_GT(seen(1).g, seen(1).r + 20) << "the half-clear one still shows";
    EXPECT_GT(seen(1).b, 100) << "with the sky through it";

    // Sixty in a row across the view: as many calls as for three.
    batch.clearColors();
    batch.setInstanceCount(60);
    for (int i = 0; i < 60; ++i)
        batch.matrices()[static_cast<std::size_t>(i)] = glm::scale(
            glm::translate(Mat4{1.0f}, {-6.0f + 0.2f * static_cast<float>(i), -2.0f, 0.0f}),
            Vec3{0.1f});
    frames(1);
    EXPECT_EQ(front_->lastFrame().drawCalls, callsForThree);
    EXPECT_GE(front_->lastFrame().instances, 60);
    const Rgb row = shot().at(Vec2(cam.worldToScreenPoint({0.0f, -2.0f, -0.05f})));
    EXPECT_GT(std::min({row.r, row.g, row.b}), 150) << "the row in the material's white";
}

}  // namespace
}  // namespace tw::test
