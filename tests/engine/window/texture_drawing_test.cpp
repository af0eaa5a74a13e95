// A material's texture in a real window: drawn over the mesh where its tiling puts it, and
// slid across it as its offset grows with the game's clock (as the game's scrolling foam and
// flags do).
#include "engine/render/texture.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// Red on the first half along u, blue on the second.
std::shared_ptr<const Texture> halves() {
    auto t = std::make_shared<Texture>(16, 16, kRed);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x)
            t->setTexel(x, y, kBlue);
    }
    return t;
}

// Slides the texture of its object's material along u, `speed` textures a second of game time.
class TextureSlide : public Behaviour {
public:
    float speed = 0.0f;
    void update() override {
        getComponent<MeshRenderer>()->material()->textureOffset.x += speed * time().deltaTime();
    }
};

using TextureDrawingTest = WindowTest;

TEST_F(TextureDrawingTest, TheTextureIsDrawnOverTheMeshAndScrollsWithTheClock) {
    // Looking straight down at a plane 10 m square: u runs along x, left to right.
    Camera& cam = camera({0.0f, 12.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    MeshRenderer& plane = mesh("deck", Mesh::plane(10.0f, 1), Vec3(0.0f), kColorWhite);
    plane.material()->texture = halves();
    auto& slide = plane.gameObject().addComponent<TextureSlide>();
    slide.speed = 0.5f;
    // A plain box beside it stays its own colour.
    mesh("plain", Mesh::box(Vec3(1.0f)), {0.0f, 0.5f, 6.0f}, kColorWhite);

    const auto colourAt = [&](float x, float z) {
        return shot().at(Vec2(cam.worldToScreenPoint({x, 0.0f, z})));
    };
    frames(1);
    const Rgb left = colourAt(-2.5f, 0.0f);
    const Rgb right = colourAt(2.5f, 0.0f);
    EXPECT_GT(left.r, left.b + 80) << "the red half where u is below a half";
    EXPECT_GT(right.b, right.r + 80) << "the blue half beyond";
    const Rgb box = shot().at(Vec2(cam.worldToScreenPoint({0.0f, 1.0f, 6.0f})));
    EXPECT_GT(std::min({box.r, box.g, box.b}), 150) << "untextured things keep their colour";

    frames(59);  // one second in all: half a texture along u
    EXPECT_NEAR(plane.material()->textureOffset.x, 0.5f, 0.01f);
    const Rgb leftNow = colourAt(-2.5f, 0.0f);
    const Rgb rightNow = colourAt(2.5f, 0.0f);
    EXPECT_GT(leftNow.b, leftNow.r + 80) << "the halves have swapped places";
    EXPECT_GT(rightNow.r, rightNow.b + 80);

    // Tiled four times: the stripes come four times as often.
    plane.material()->textureScale = {4.0f, 1.0f};
    slide.speed = 0.0f;
    plane.material()->textureOffset = {0.0f, 0.0f};
    frames(1);
    int changes = 0;
    Rgb last = colourAt(-4.9f, 0.0f);
    for (float x = -4.9f; x < 4.9f; x += 0.1f) {
        const Rgb c = colourAt(x, 0.0f);
        changes += (c.r > c.b) != (last.r > last.b);
        last = c;
    }
    EXPECT_EQ(changes, 7) << "four red and four blue stripes";
}

}  // namespace
}  // namespace tw::test
