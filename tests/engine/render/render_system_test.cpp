/*
 * Runs whole frames and reads back from the recording renderer what was submitted. Each test sets
 * up a scene through the fixture, calls frames(), then compares the recorded meshes, lines and
 * view, which hold the latest frame. Colour serves as a name tag, so a list of red channels shows
 * both which objects were drawn and in what order.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

class RenderSystemTest : public RenderTest {
protected:
    // A mesh renderer on a new object whose material colour's red channel names it.
    MeshRenderer& addMesh(float id, std::shared_ptr<const Mesh> mesh = Mesh::box()) {
        // Small whole numbers are exact as floats, so the tests can compare these ids with ==.
        Material m;
        m.color.r = id;
        return scene().create("mesh").addComponent<MeshRenderer>(std::move(mesh), m);
    }
    LineRenderer& addLine(float id, int points) {
        LineRenderer& l = scene().create("line").addComponent<LineRenderer>();
        l.color.r = id;
        l.setPositionCount(points);
        return l;
    }
    std::vector<float> drawnMeshes() const {
        std::vector<float> ids;
        for (const auto& d : recorded().meshes())
            ids.push_back(d.material.color.r);
        return ids;
    }
    std::vector<float> drawnLines() const {
        std::vector<float> ids;
        for (const auto& d : recorded().lines())
            ids.push_back(d.style.color.r);
        return ids;
    }
};

TEST_F(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsWithSomethingToDrawAreSubmitted) {
    addCamera();
    addMesh(1);
    addMesh(2).setEnabled(false);
    addMesh(3).gameObject().setActive(false);
    GameObject& hidden = scene().create("hidden parent");
    addMesh(4).transform().setParent(&hidden.transform());
    hidden.setActive(false);
    // Two ways of having nothing to draw: no mesh at all, and a mesh without vertices.
    addMesh(5, nullptr);
    addMesh(6, std::make_shared<const Mesh>());
    MeshRenderer& later = addMesh(7);
    destroy(later.gameObject());
    MeshRenderer& kept = addMesh(8);
    // An object kept across scene loads must still be drawn like the others.
    runtime_.keepAcrossLoads(kept.gameObject());
    addLine(1, 2);
    // A single point makes no segment, so this line is left out.
    addLine(2, 1);
    addLine(3, 5).setEnabled(false);

    frames(1);
    // A destroyed object goes at the end of the frame, so it is drawn once more.
    EXPECT_EQ(drawnMeshes(), (std::vector<float>{1, 7, 8}));
    EXPECT_EQ(drawnLines(), (std::vector<float>{1}));

    hidden.setActive(true);
    frames(1);
    // Mesh 4 comes last although it was made before 8: showing its parent enables it anew, and
    // that puts it at the end of the order.
    EXPECT_EQ(drawnMeshes(), (std::vector<float>{1, 8, 4}));
    EXPECT_EQ(drawnLines(), (std::vector<float>{1}));
    EXPECT_EQ(recorded().framesBegun(), 2);
    EXPECT_EQ(recorded().framesEnded(), 2);
}

TEST_F(RenderSystemTest, EachFrameIsDrawnFromTheMainCameraAtTheObjectsPose) {
    Camera& cam = addCamera({0, 5, -10}, {20, 0, 0});
    // The later camera lacks the main camera's tag, so it must not be picked.
    addCamera({100, 0, 0}, {}, "Untagged");
    MeshRenderer& m = addMesh(1);
    m.transform().setPosition({1, 2, 3});
    m.transform().setLocalScale({2, 2, 2});
    LineRenderer& ring = addLine(1, 2);
    // Points now count from the object: (0, 0, 1) on an object at (0, 0, 4) has to reach the
    // renderer as (0, 0, 5).
    ring.useWorldSpace = false;
    ring.setPosition(1, {0, 0, 1});
    ring.transform().setPosition({0, 0, 4});
    // Changed after the renderer was made, so the draw must carry the material as it is now.
    m.material()->enableKeyword("_EMISSION");

    frames(1);
    const FrameView& view = recorded().view();
    EXPECT_EQ(view.camera, &cam);
    EXPECT_EQ(view.view, cam.viewMatrix());
    EXPECT_EQ(view.projection, cam.projectionMatrix());
    EXPECT_EQ(view.width, 1280);
    ASSERT_EQ(recorded().meshes().size(), 1u);
    const auto& draw = recorded().meshes()[0];
    EXPECT_EQ(draw.mesh, m.mesh());
    EXPECT_EQ(draw.localToWorld, m.transform().localToWorldMatrix());
    EXPECT_TRUE(draw.material.isKeywordEnabled("_EMISSION"));
    ASSERT_EQ(recorded().lines().size(), 1u);
    expectNear(recorded().lines()[0].worldPoints[1], {0, 0, 5}, 1e-6f);
}

TEST_F(RenderSystemTest, TheRunsGraphicsSettingsGoWithEveryFrame) {
    addCamera({0, 5, -10}, {20, 0, 0});
    frames(1);
    EXPECT_EQ(recorded().view().graphics.quality, GraphicsQuality::High) << "high until set";
    EXPECT_TRUE(recorded().view().graphics.shadows);
    // Set between two frames of one run, to show that the new settings reach the very next frame.
    runtime_.system<RenderSystem>().setGraphics(graphicsSettings(GraphicsQuality::Low));
    frames(1);
    EXPECT_EQ(recorded().view().graphics.quality, GraphicsQuality::Low);
    EXPECT_FALSE(recorded().view().graphics.shadows) << "low draws no shadow pass";
}

TEST_F(RenderSystemTest, WithoutAMainCameraTheFrameIsEmpty) {
    addMesh(1);
    addLine(1, 2);
    frames(1);
    // The frame is still begun and ended as a pair; only its contents and its camera are missing.
    EXPECT_EQ(recorded().framesBegun(), 1);
    EXPECT_EQ(recorded().framesEnded(), 1);
    EXPECT_EQ(recorded().view().camera, nullptr);
    EXPECT_TRUE(recorded().meshes().empty());
    EXPECT_TRUE(recorded().lines().empty());
}

}  // namespace
}  // namespace tw::test
