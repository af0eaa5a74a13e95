// A batch of instances reaches the renderer as one draw with every matrix and tint, only while
// it is enabled on an active object and has something to draw; a renderer that cannot draw
// instances together gets one mesh each.
#include "engine/render/instanced_mesh_batch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

Mat4 at(Vec3 p) {
    return glm::translate(Mat4{1.0f}, p);
}

class InstancedMeshBatchTest : public RenderTest {
protected:
    // A batch of `count` boxes whose material colour's red channel names it, instance i at
    // (i, 0, 0).
    InstancedMeshBatch& addBatch(float id, int count,
                                 std::shared_ptr<const Mesh> mesh = Mesh::box()) {
        Material m;
        m.color.r = id;
        auto& b = scene().create("batch").addComponent<InstancedMeshBatch>(std::move(mesh), m);
        b.setInstanceCount(count);
        for (int i = 0; i < count; ++i)
            b.matrices()[static_cast<std::size_t>(i)] = at({static_cast<float>(i), 0, 0});
        return b;
    }
    std::vector<float> drawnBatches() const {
        std::vector<float> ids;
        for (const auto& d : recorded().batches())
            ids.push_back(d.material.color.r);
        return ids;
    }
};

TEST_F(InstancedMeshBatchTest, OneDrawHoldsEveryInstanceAsWrittenThisFrame) {
    addCamera({0, 0, -10});
    InstancedMeshBatch& b = addBatch(1, 3);
    // The batch's own object does not move its instances.
    b.transform().setPosition({50, 50, 50});
    b.setColor(1, {0, 1, 0, 1});
    frames(1);
    ASSERT_EQ(recorded().batches().size(), 1u);
    EXPECT_TRUE(recorded().meshes().empty());
    const auto& draw = recorded().batches()[0];
    EXPECT_EQ(draw.mesh, b.mesh());
    ASSERT_EQ(draw.localToWorld.size(), 3u);
    EXPECT_EQ(draw.localToWorld[2], at({2, 0, 0}));
    // Tinting one gives every instance its own colour, the others the material's.
    ASSERT_EQ(draw.colors.size(), 3u);
    EXPECT_EQ(draw.colors[0], b.material()->color);
    EXPECT_EQ(draw.colors[1], (Color{0, 1, 0, 1}));

    // Written in place, growing with the first ones kept, the new ones at the origin.
    b.matrices()[0] = at({0, 7, 0});
    b.setInstanceCount(5);
    frames(1);
    const auto& grown = recorded().batches()[0];
    ASSERT_EQ(grown.localToWorld.size(), 5u);
    EXPECT_EQ(grown.localToWorld[0], at({0, 7, 0}));
    EXPECT_EQ(grown.localToWorld[2], at({2, 0, 0}));
    EXPECT_EQ(grown.localToWorld[4], Mat4{1.0f});
    ASSERT_EQ(grown.colors.size(), 5u);
    EXPECT_EQ(grown.colors[4], b.material()->color);

    b.clearColors();
    frames(1);
    EXPECT_TRUE(recorded().batches()[0].colors.empty());
}

TEST_F(InstancedMeshBatchTest, OnlyEnabledBatchesOnActiveObjectsWithSomethingToDrawAreSubmitted) {
    addCamera();
    addBatch(1, 2);
    addBatch(2, 2).setEnabled(false);
    addBatch(3, 2).gameObject().setActive(false);
    addBatch(4, 0);
    addBatch(5, 2, nullptr);
    addBatch(6, 2, std::make_shared<const Mesh>());
    InstancedMeshBatch& later = addBatch(7, 2);
    destroy(later.gameObject());
    frames(1);
    // A destroyed object goes at the end of the frame, so it is drawn once more.
    EXPECT_EQ(drawnBatches(), (std::vector<float>{1, 7}));
    frames(1);
    EXPECT_EQ(drawnBatches(), (std::vector<float>{1}));
}

// Takes only meshes: instances reach it through Renderer's own drawInstances.
class MeshOnlyRenderer final : public Renderer {
public:
    void beginFrame(const FrameView& /*view*/) override { draws.clear(); }
    void drawMesh(const Mesh& /*mesh*/, const Mat4& localToWorld, const Material& m) override {
        draws.push_back({localToWorld, m.color});
    }
    void drawLine(std::span<const Vec3> /*worldPoints*/, const LineStyle& /*style*/) override {}
    void endFrame() override {}
    std::vector<std::pair<Mat4, Color>> draws;
};

TEST_F(InstancedMeshBatchTest, ARendererWithoutInstancingDrawsEachAsAMesh) {
    auto owned = std::make_unique<MeshOnlyRenderer>();
    MeshOnlyRenderer& renderer = *owned;
    runtime_.system<RenderSystem>().setRenderer(std::move(owned));
    addCamera();
    InstancedMeshBatch& b = addBatch(0.5f, 2);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(renderer.draws[1].first, at({1, 0, 0}));
    EXPECT_EQ(renderer.draws[1].second, b.material()->color);
    b.setColor(1, {0, 0, 1, 1});
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(renderer.draws[0].second, b.material()->color);
    EXPECT_EQ(renderer.draws[1].second, (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace tw::test
