#include "engine/render/lazy_mesh.h"

#include <gtest/gtest.h>

#include "engine/render/instanced_mesh_batch.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

int madeCount = 0;

std::shared_ptr<const Mesh> countedBox() {
    ++madeCount;
    return Mesh::box({1, 2, 3});
}

// Without a renderer that draws (a headless run), a model on a renderer is never made; the
// first frame a drawing renderer is installed makes it once for every renderer sharing it.
class LazyMeshTest : public RuntimeTest {
protected:
    void SetUp() override { madeCount = 0; }
};

TEST_F(LazyMeshTest, AModelIsMadeOnlyWhenSomethingDrawsItAndThenOnce) {
    const auto model = std::make_shared<const LazyMesh>(&countedBox);
    GameObjectDef cam;
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    scene().create(cam).addComponent<Camera>();
    MeshRenderer& first = scene().create("first").addComponent<MeshRenderer>(model);
    MeshRenderer& second = scene().create("second").addComponent<MeshRenderer>(model);
    auto& flock = scene().create("flock").addComponent<InstancedMeshBatch>(model);
    flock.setInstanceCount(3);
    EXPECT_TRUE(first.hasMesh());
    frames(30);
    EXPECT_FALSE(model->made()) << "nothing draws: nothing is made";
    EXPECT_EQ(madeCount, 0);

    auto owned = std::make_unique<RecordingRenderer>();
    const RecordingRenderer& recorder = *owned;
    runtime_.system<RenderSystem>().setRenderer(std::move(owned));
    frames(3);
    EXPECT_TRUE(model->made());
    EXPECT_EQ(madeCount, 1) << "made once for both renderers and the batch";
    ASSERT_EQ(recorder.meshes().size(), 2u);
    EXPECT_EQ(recorder.meshes()[0].mesh, recorder.meshes()[1].mesh);
    ASSERT_EQ(recorder.batches().size(), 1u);
    EXPECT_EQ(recorder.batches()[0].mesh, recorder.meshes()[0].mesh);
    EXPECT_EQ(recorder.batches()[0].localToWorld.size(), 3u);
    EXPECT_EQ(recorder.meshes()[0].mesh->vertexCount(), 24);
    EXPECT_EQ(first.mesh(), second.mesh());

    // A plain mesh set over it replaces it.
    second.setMesh(Mesh::sphere());
    EXPECT_NE(first.mesh(), second.mesh());
    second.setMesh(std::shared_ptr<const Mesh>{});
    EXPECT_FALSE(second.hasMesh());
}

}  // namespace
}  // namespace tw::test
