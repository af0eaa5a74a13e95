// A model's own colours in a real window: each vertex drawn in its colour times the material's,
// and a model made on first draw (a LazyMesh) made then and drawn in the same frame.
#include "engine/render/lazy_mesh.h"
#include "engine/render/mesh_builder.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// A box red on its left (-x) half and blue on its right, no shading of its own.
std::shared_ptr<const Mesh> halves() {
    MeshBuilder b;
    b.box({1.0f, 1.0f, 0.5f}, kRed, place({-0.5f, 0.0f, 0.0f}));
    b.box({1.0f, 1.0f, 0.5f}, kBlue, place({0.5f, 0.0f, 0.0f}));
    return b.build({.occlusion = 0.0f});
}

using VertexColourDrawingTest = WindowTest;

TEST_F(VertexColourDrawingTest, EachVertexIsDrawnInItsColourTimesTheMaterials) {
    Camera& cam = camera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    MeshRenderer& model = mesh("model", halves(), Vec3{0.0f}, kColorWhite);
    // A mesh without colours beside it keeps its material's.
    mesh("plain", Mesh::box(Vec3{0.8f}), {0.0f, 1.6f, 0.0f}, kColorWhite);
    const auto seen = [&](Vec3 p) { return shot().at(Vec2(cam.worldToScreenPoint(p))); };
    frames(2);
    const Rgb left = seen({-0.5f, 0.0f, -0.25f});
    const Rgb right = seen({0.5f, 0.0f, -0.25f});
    EXPECT_GT(left.r, left.b + 80) << "the red half";
    EXPECT_GT(right.b, right.r + 80) << "the blue half";
    const Rgb plain = seen({0.0f, 1.6f, -0.4f});
    EXPECT_GT(std::min({plain.r, plain.g, plain.b}), 150) << "white, as its material";

    // A dark material darkens both halves alike.
    model.material()->color = Color{0.4f, 0.4f, 0.4f, 1.0f};
    frames(1);
    const Rgb dimLeft = seen({-0.5f, 0.0f, -0.25f});
    EXPECT_LT(dimLeft.r, left.r - 60);
    EXPECT_GT(dimLeft.r, dimLeft.b + 20) << "still red";
}

TEST_F(VertexColourDrawingTest, AModelMadeOnFirstDrawIsMadeThenAndDrawn) {
    Camera& cam = camera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    const auto model = std::make_shared<const LazyMesh>(&halves);
    GameObject& g = scene().create("lazy");
    g.addComponent<MeshRenderer>(model, Material{});
    EXPECT_FALSE(model->made());
    frames(1);
    EXPECT_TRUE(model->made());
    const Rgb left = shot().at(Vec2(cam.worldToScreenPoint({-0.5f, 0.0f, -0.25f})));
    EXPECT_GT(left.r, left.b + 80) << "drawn in the frame that made it";
}

}  // namespace
}  // namespace tw::test
